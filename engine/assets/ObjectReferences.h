#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class SceneObject;

// References from component fields to other objects of the same template or
// scene file: {"object": "Content/Item"} is a path of child names from the
// object the component is on, ".." steps up to the parent, and a path that
// starts with "/" starts at the file's roots ("/Canvas/Content"). They are
// applied once the whole tree is built and before it is activated, so
// creation hooks see them; a path that leads nowhere is a console warning
// and leaves the field unset.
class ObjectReferences {
public:
    using Apply = std::function<void(SceneObject&)>;

    // True for {"object": "..."}.
    static bool IsReference(const nlohmann::json& value);

    // Raises FormatError when `value` is not a reference. `where` names the
    // field in warnings.
    void Add(SceneObject& from, const nlohmann::json& value, Apply apply, std::string where);
    size_t Count() const { return m_pending.size(); }
    // Drops the references added after the first `count` (those of a
    // component that was skipped).
    void DropAfter(size_t count) { m_pending.resize(count); }

    // Applies every reference; `roots` are the file's roots with the names
    // written in the file. A reference that raises is a console warning too.
    void Resolve(const std::vector<std::pair<std::string, SceneObject*>>& roots);

private:
    struct Pending {
        SceneObject* from;
        std::string path;
        Apply apply;
        std::string where;
    };
    static SceneObject* Follow(SceneObject* from, const std::string& path,
                               const std::vector<std::pair<std::string, SceneObject*>>& roots);

    std::vector<Pending> m_pending;
};

}  // namespace Engine
