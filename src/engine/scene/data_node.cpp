#include "engine/scene/data_node.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>

namespace cv {

DataNode::DataNode() : node_(std::make_unique<YAML::Node>(YAML::NodeType::Undefined)) {}
DataNode::DataNode(const YAML::Node& node) : node_(std::make_unique<YAML::Node>(node)) {}
DataNode::DataNode(const DataNode& other) : node_(std::make_unique<YAML::Node>(*other.node_)) {}
DataNode& DataNode::operator=(const DataNode& other) {
    node_ = std::make_unique<YAML::Node>(*other.node_);
    return *this;
}
DataNode::~DataNode() = default;

// A missing key or item gives yaml-cpp's invalid node, which throws at nearly every question,
// and a scalar throws when subscripted: every question here is asked only where it is safe,
// so no wrong node kind in a file can throw past the loader.
DataNode::operator bool() const { return node_->IsDefined(); }
bool DataNode::isScalar() const { return node_->IsDefined() && node_->IsScalar(); }
bool DataNode::isSequence() const { return node_->IsDefined() && node_->IsSequence(); }
bool DataNode::isMap() const { return node_->IsDefined() && node_->IsMap(); }
const std::string& DataNode::scalar() const {
    static const std::string none;
    return isScalar() ? node_->Scalar() : none;
}

DataMark DataNode::mark() const {
    if (!node_->IsDefined()) return {};
    const YAML::Mark m = node_->Mark();
    return {std::max(m.line, 0), std::max(m.column, 0)};
}

std::size_t DataNode::size() const { return isSequence() || isMap() ? node_->size() : 0; }
// Through a const node: looking up a missing key must not add it.
DataNode DataNode::operator[](std::size_t index) const { return isSequence() ? DataNode(yaml()[index]) : DataNode(); }
DataNode DataNode::operator[](const std::string& key) const { return isMap() ? DataNode(yaml()[key]) : DataNode(); }

std::vector<DataNode> DataNode::items() const {
    std::vector<DataNode> out;
    if (isSequence())
        for (const YAML::Node& item : yaml()) out.emplace_back(item);
    return out;
}

std::vector<std::pair<DataNode, DataNode>> DataNode::entries() const {
    std::vector<std::pair<DataNode, DataNode>> out;
    if (isMap())
        for (const auto& entry : yaml()) out.emplace_back(DataNode(entry.first), DataNode(entry.second));
    return out;
}

const YAML::Node& DataNode::yaml() const { return *node_; }

}  // namespace cv
