#pragma once
// One value of a data file (a scalar, a list or a map) with its place in the file: what the
// loader hands component fields and their codecs. The YAML parser stays behind it, so no
// header a script includes names the parser's own headers.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace YAML {
class Node;
}

namespace cv {

// Line and column, counted from 0.
struct DataMark {
    int line = 0;
    int column = 0;
};

class DataNode {
public:
    DataNode();  // a value the file does not have
    explicit DataNode(const YAML::Node& node);
    DataNode(const DataNode& other);
    DataNode& operator=(const DataNode& other);
    ~DataNode();

    // The file has this value (a missing map key gives a node that is not there).
    explicit operator bool() const;
    bool isScalar() const;
    bool isSequence() const;
    bool isMap() const;
    // The text of a scalar; empty for anything else.
    const std::string& scalar() const;
    DataMark mark() const;

    // A list's items and a map's entries (key, value), in file order.
    std::size_t size() const;
    DataNode operator[](std::size_t index) const;
    DataNode operator[](const std::string& key) const;
    std::vector<DataNode> items() const;
    std::vector<std::pair<DataNode, DataNode>> entries() const;

    // For the loader and its tests, which include the parser themselves.
    const YAML::Node& yaml() const;

private:
    std::unique_ptr<YAML::Node> node_;
};

}  // namespace cv
