#pragma once
// What reading one data file needs: where errors point, and references to other
// objects of the same file, resolved once every object exists. A file included into
// another reads with its own context (errors point into it) inside the including
// one's, so references see every object of the whole scene.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/data_node.h"

namespace cv {

class GameObject;

class LoadContext {
public:
    explicit LoadContext(std::string file, LoadContext* outer = nullptr) : file_(std::move(file)), outer_(outer) {}

    const std::string& file() const { return file_; }
    // Records "file:line:column: message".
    void error(const DataNode& at, const std::string& message);
    void error(const DataMark& at, const std::string& message);
    // Records a message that already names its place.
    void addError(std::string message) { errors_.push_back(std::move(message)); }
    std::string where(const DataMark& at) const;
    const std::vector<std::string>& errors() const { return errors_; }
    // Logs "file:line:column: message" as a warning; the file still loads.
    void warn(const DataNode& at, const std::string& message) const;
    bool ok() const { return errors_.empty(); }

    // Objects of this file by name, for references.
    void addObject(GameObject& object);
    GameObject* object(std::string_view name) const;
    // Runs after every object of the file exists.
    void later(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }
    void runFixups();

private:
    std::string file_;
    LoadContext* outer_;
    std::vector<std::string> errors_;
    std::vector<GameObject*> objects_;
    std::vector<std::function<void()>> fixups_;
};

}  // namespace cv
