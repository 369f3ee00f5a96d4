#include "engine/scene/data_node.h"

#include <yaml-cpp/yaml.h>

namespace cv {

DataNode::DataNode() : node_(std::make_unique<YAML::Node>(YAML::NodeType::Undefined)) {}
DataNode::DataNode(const YAML::Node& node) : node_(std::make_unique<YAML::Node>(node)) {}
DataNode::DataNode(const DataNode& other) : node_(std::make_unique<YAML::Node>(*other.node_)) {}
DataNode& DataNode::operator=(const DataNode& other) {
    node_ = std::make_unique<YAML::Node>(*other.node_);
    return *this;
}
DataNode::~DataNode() = default;

DataNode::operator bool() const { return node_->IsDefined(); }
bool DataNode::isScalar() const { return node_->IsScalar(); }
bool DataNode::isSequence() const { return node_->IsSequence(); }
bool DataNode::isMap() const { return node_->IsMap(); }
const std::string& DataNode::scalar() const { return node_->Scalar(); }

DataMark DataNode::mark() const {
    const YAML::Mark m = node_->Mark();
    return {m.line, m.column};
}

std::size_t DataNode::size() const { return node_->size(); }
// Through a const node: looking up a missing key must not add it.
DataNode DataNode::operator[](std::size_t index) const { return DataNode(yaml()[index]); }
DataNode DataNode::operator[](const std::string& key) const { return DataNode(yaml()[key]); }

std::vector<DataNode> DataNode::items() const {
    std::vector<DataNode> out;
    if (node_->IsSequence())
        for (const YAML::Node& item : yaml()) out.emplace_back(item);
    return out;
}

std::vector<std::pair<DataNode, DataNode>> DataNode::entries() const {
    std::vector<std::pair<DataNode, DataNode>> out;
    if (node_->IsMap())
        for (const auto& entry : yaml()) out.emplace_back(DataNode(entry.first), DataNode(entry.second));
    return out;
}

const YAML::Node& DataNode::yaml() const { return *node_; }

} // namespace cv
