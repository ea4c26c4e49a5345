/*
 * Connects timeline outputs to scene objects, either one track at a time by key or for all tracks
 * by naming rules. Each public binding call goes through checkDict first, which finds the director
 * and caches its outputs by stream name. The chosen output then goes to Bind, which uses the
 * output's source object as the director's binding key. The cache is not refreshed, so a timeline
 * assigned to the director later does not change the names known here.
 */
#include "framework/timeline/PlayableDirectorExt.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"

namespace TesselFramework {

namespace {

// Cuts out each occurrence of part, resuming at the cut: removing "player" from "player2" leaves
// "2". The part must not be empty, or the search would match forever.
std::string RemoveAll(std::string text, std::string_view part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

// "A/b/c": the active object named A, then its descendants along the path.
Engine::SceneObject* FindByPath(const Engine::Engine& engine, const std::string& path) {
    // For "Player2/qiuyuan" the root is "Player2" and the child path "qiuyuan". Without a slash,
    // substr takes the whole text as the root name.
    const size_t slash = path.find('/');
    Engine::SceneObject* root = engine.Find(std::string_view(path).substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->FindChild(std::string_view(path).substr(slash + 1));
}

}  // namespace

void PlayableDirectorExt::checkDict() {
    if (bindingDict) return;
    auto* found = GetSceneObject()->GetComponent<Engine::PlayableDirector>();
    if (!found) throw Engine::NullObjectError("PlayableDirectorExt: there is no PlayableDirector beside it");
    director = found;
    if (!found->GetPlayableAsset())
        throw Engine::NullObjectError("PlayableDirectorExt: the director has no timeline");
    // Collected in a local and stored at the end, so bindingDict is set only when the list is
    // complete and an earlier throw lets a later call try again.
    std::vector<std::pair<std::string, Engine::PlayableBinding>> outputs;
    for (const Engine::PlayableBinding& output : found->GetPlayableAsset()->GetOutputs()) {
        bool known = false;
        for (const auto& entry : outputs) known = known || entry.first == output.streamName;
        if (!known) outputs.emplace_back(output.streamName, output);
        Engine::Console::Instance().Log("timeline   " + output.streamName);
    }
    bindingDict = std::move(outputs);
}

// Reads bindingDict without a check, so checkDict must have succeeded before. The pointer refers
// into the cached vector.
const Engine::PlayableBinding* PlayableDirectorExt::Find(const std::string& key) const {
    for (const auto& entry : *bindingDict)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

void PlayableDirectorExt::Bind(const Engine::PlayableBinding& output, Engine::Object* go) {
    // The director may have been destroyed since it was cached; the binding is then skipped.
    if (Engine::PlayableDirector* d = director.Get()) d->SetGenericBinding(output.sourceObject.get(), go);
}

bool PlayableDirectorExt::checkToAddComponent(Engine::SceneObject* go, const Engine::PlayableBinding&) {
    go->GetOrAddComponent<Engine::Animator>();
    return true;
}

const Engine::PlayableBinding* PlayableDirectorExt::FindForBinding(const std::string& key,
                                                                   const Engine::Object* go) {
    // Runs before the null check, so a missing director or timeline throws even when go is null.
    checkDict();
    if (!go) {
        Engine::Console::Instance().Error("timeline 绑定 空对象");
        return nullptr;
    }
    const Engine::PlayableBinding* output = Find(key);
    if (!output) Engine::Console::Instance().Error("timeline没有对应轨道 " + key);
    return output;
}

void PlayableDirectorExt::SetGenericBinding(const std::string& key, Engine::Object* go) {
    const Engine::PlayableBinding* output = FindForBinding(key, go);
    if (!output) return;
    Engine::Console::Instance().Log("______________");
    Bind(*output, go);
}

void PlayableDirectorExt::SetGenericBindingAuto(const std::string& key, Engine::SceneObject* go) {
    const Engine::PlayableBinding* output = FindForBinding(key, go);
    if (!output) return;
    Engine::Console::Instance().Log("_______开始绑定_______");
    Engine::Console::Instance().Log(output->streamName);
    Engine::Console::Instance().Log(go->GetName());
    // A track that does name a target type gets go as it is, with no component added.
    if (output->outputTargetType.empty()) checkToAddComponent(go, *output);
    Bind(*output, go);
}

void PlayableDirectorExt::AutoSetTimelineParam() {
    checkDict();
    for (const auto& [name, output] : *bindingDict) {
        Engine::PlayableDirector* d = director.Get();
        // Existing bindings are left alone, so this can run after explicit ones without replacing
        // them.
        if (!d || d->GetGenericBinding(output.sourceObject.get())) continue;
        Engine::SceneObject* go = GetEngine().Find(name);
        if (!go) continue;
        checkToAddComponent(go, output);
        Bind(output, go);
    }
}

void PlayableDirectorExt::AutoSetCustomParam() {
    checkDict();
    for (const auto& [name, output] : *bindingDict) {
        // The qiuyuan test wins when a name contains both words. "qiuyuan2" gives path "Player2"
        // and looks up "Player2/qiuyuan"; "player2" looks up "Player2". Unlike
        // AutoSetTimelineParam, a track that is already bound is bound again.
        const bool ball = name.find("qiuyuan") != std::string::npos;
        if (!ball && name.find("player") == std::string::npos) continue;
        const std::string path = "Player" + RemoveAll(name, ball ? "qiuyuan" : "player");
        Engine::SceneObject* go = FindByPath(GetEngine(), ball ? path + "/qiuyuan" : path);
        if (!go) {
            Engine::Console::Instance().Error("没有找到" + name + "   " + path);
            continue;
        }
        checkToAddComponent(go, output);
        Bind(output, go);
    }
}

}  // namespace TesselFramework
