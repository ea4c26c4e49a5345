/*
 * Turns a label's markup into text, inline images and clickable links, and can type a text out
 * step by step. SetVerticesDirty strips the link tags into m_OutputText, notes the vertex
 * positions of links and quad tags, and readies one pooled image per quad. The mesh build then
 * uses those notes to place the images, measure the link boxes and add underlines. Clicks are
 * tested against these boxes, so HitLink asks for the mesh first. Typing works through SetText and
 * so takes the same path.
 */
#include "framework/ui/LinkImageText.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <regex>

#include "engine/assets/Sprite.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/VertexHelper.h"
#include "framework/core/ManagerName.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/log/Log.h"
#include "framework/resources/ResourceManager.h"

namespace TesselFramework {

namespace {

// The tags with "." matching line feeds too.
const std::regex& ImageRegex() {
    // Groups are the sprite name, the size and the width factor. The name match is lazy and ends
    // at the first " size=" that lets the rest fit.
    static const std::regex pattern(R"(<quad name=([\s\S]+?) size=(\d*\.?\d+%?) width=(\d*\.?\d+%?) />)");
    return pattern;
}
const std::regex& HrefRegex() {
    // The target holds no ">" or white space, and the link text runs to the nearest "</a>", so
    // links do not nest.
    static const std::regex pattern(R"(<a href=([^>\n\s]+)>([\s\S]*?)(</a>))");
    return pattern;
}

// A size or width; a trailing "%" is read as the plain number before it.
float ReadNumber(std::string text) {
    if (!text.empty() && text.back() == '%') text.pop_back();
    float value = 0.0f;
    // from_chars leaves the value alone when it fails, so unreadable text gives 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string Vec(const float* v, int n) {
    std::string out = "(";
    for (int i = 0; i < n; ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "%.1f", static_cast<double>(v[i]));
        out += (i ? ", " : "") + std::string(number);
    }
    return out + ")";
}

// Walks depth first in child order. That order decides which existing image serves which quad tag
// once FillPool adopts them.
void CollectImages(const Engine::SceneObject& object, std::vector<Engine::Image*>& out) {
    for (const auto& child : object.GetChildren()) {
        for (Engine::Image* image : child->GetComponents<Engine::Image>()) out.push_back(image);
        CollectImages(*child, out);
    }
}

}  // namespace

// The image pool, link list and typing state are not copied here; a copy builds its own from its
// text and child images.
std::unique_ptr<Engine::Component> LinkImageText::Clone() const {
    auto copy = std::make_unique<LinkImageText>();
    CopyTextTo(*copy);
    copy->resGroup = resGroup;
    copy->doTextSpeed = doTextSpeed;
    return copy;
}

void LinkImageText::Start() {
    // Replaces a group set before Start. One set afterwards stays, as UpdateQuadImage fills in
    // only an empty group.
    resGroup = "Scene";
    rmgr = FindResourceManager();
}

ResourceManager* LinkImageText::FindResourceManager() {
    return TesselAppFacade::Instance().GetManager<ResourceManager>(ManagerName::Resource);
}

// Parsing happens on each dirtying, so the output text and vertex indices are ready when
// OnPopulateMesh reads them.
void LinkImageText::SetVerticesDirty() {
    Text::SetVerticesDirty();
    UpdateQuadImage();
}

std::vector<Engine::Image*> LinkImageText::GetImages() const {
    std::vector<Engine::Image*> images;
    // Leaves out destroyed images but includes disabled spares.
    for (const PooledImage& pooled : m_ImagesPool)
        if (Engine::Image* image = pooled.image.Get()) images.push_back(image);
    return images;
}

// ---- output text and images ---------------------------------------------

std::string LinkImageText::BuildOutputText(const std::string& text) {
    std::string builder;
    m_HrefInfos.clear();
    size_t p = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), HrefRegex()); it != std::sregex_iterator();
         ++it) {
        const std::smatch& match = *it;
        builder.append(text, p, static_cast<size_t>(match.position()) - p);
        HrefInfo info;
        const int start = Engine::Utf16Length(builder);
        // Each UTF-16 unit of the output counts as four vertices. For "ab<a href=x>cd</a>" the
        // start is 2, which gives startIndex 8 and endIndex (2 + 2) * 4 - 1 = 15. Measuring the
        // builder rather than the source leaves out the link tags already removed.
        info.startIndex = start * 4;
        info.endIndex = (start + Engine::Utf16Length(match[2].str())) * 4 - 1;
        info.name = match[1].str();
        m_HrefInfos.push_back(std::move(info));
        builder += match[2].str();
        p = static_cast<size_t>(match.position() + match.length());
    }
    builder.append(text, p);
    return builder;
}

void LinkImageText::FillPool() {
    // Entries of destroyed images go first, so an emptied pool is filled again from the children
    // still there.
    std::erase_if(m_ImagesPool, [](const PooledImage& pooled) { return !pooled.image; });
    if (!m_ImagesPool.empty()) return;
    // Only images below the label: its own rect is not an image's to move.
    std::vector<Engine::Image*> found;
    CollectImages(*GetSceneObject(), found);
    // Recording the present sprite's name lets a matching quad keep that sprite and its size
    // without a load.
    for (Engine::Image* image : found)
        m_ImagesPool.push_back({image, image->GetSprite() ? image->GetSprite()->GetName() : std::string()});
}

void LinkImageText::UpdateQuadImage() {
    if (!GetSceneObject()) return;
    m_OutputText = BuildOutputText(GetText());
    m_ImagesVertexIndex.clear();
    size_t used = 0;
    for (auto it = std::sregex_iterator(m_OutputText.begin(), m_OutputText.end(), ImageRegex());
         it != std::sregex_iterator(); ++it) {
        const std::smatch& match = *it;
        // Index of the last of the four vertices of the tag's first character: a tag at position 5
        // gives 5 * 4 + 3 = 23, and its glyph spans 20 to 23. The position is taken in the output
        // text, which is what the mesh is built from.
        m_ImagesVertexIndex.push_back(
            Engine::Utf16Length(m_OutputText.substr(0, static_cast<size_t>(match.position()))) * 4 + 3);
        ++used;
        FillPool();
        // The nth quad uses the nth pool entry; a new child image is made only when the pool is
        // too short.
        if (m_ImagesPool.size() < used) {
            Engine::SceneObject* object = GetEngine().CreateSceneObject("Image", GetSceneObject());
            object->SetLayer(GetSceneObject()->GetLayer());
            auto* image = object->AddComponent<Engine::Image>();
            Engine::Transform* transform = object->GetTransform();
            transform->SetLocalPosition(glm::vec3(0.0f));
            transform->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            transform->SetLocalScale(glm::vec3(1.0f));
            Engine::RectTransform* rect = image->GetRectTransform();
            // Anchored at the label's pivot, so anchored positions are the mesh's coordinates.
            const glm::vec2 pivot = GetRectTransform() ? GetRectTransform()->GetPivot() : glm::vec2(0.5f);
            rect->SetAnchorMin(pivot);
            rect->SetAnchorMax(pivot);
            // The horizontal centre matches the half-width shift in PlaceImages; 0.2 leaves a
            // fifth of the image's height below the anchored point.
            rect->SetPivot({0.5f, 0.2f});
            m_ImagesPool.push_back({image, {}});
        }
        PooledImage& pooled = m_ImagesPool[used - 1];
        Engine::Image* image = pooled.image.Get();
        const std::string name = match[1].str();
        // Compared with the name asked for, not the sprite's own (a key's
        // sprite is named after its file).
        if (pooled.spriteName != name) {
            // The text can be set before Start has run, so the manager is looked up here too.
            // While there is none, the name stays unrecorded and the next dirtying tries again.
            if (!rmgr) rmgr = FindResourceManager();
            if (resGroup.empty()) resGroup = "Scene";
            if (ResourceManager* manager = rmgr.Get()) {
                // A name that fails to load is not asked for again until the quad names another.
                pooled.spriteName = name;
                image->SetSprite(manager->LoadSprite(resGroup, name));
                const float size = ReadNumber(match[2].str());
                // The width is a factor of the size: size=20 width=1.5 makes the image 30 wide and
                // 20 high.
                image->GetRectTransform()->SetSizeDelta({size * ReadNumber(match[3].str()), size});
            }
        }
        image->SetEnabled(true);
    }
    // Spare images are switched off rather than destroyed, so a later text with more quads can
    // reuse them.
    for (size_t i = used; i < m_ImagesPool.size(); ++i)
        if (Engine::Image* image = m_ImagesPool[i].image.Get()) image->SetEnabled(false);
}

// ---- mesh ----------------------------------------------------------------

void LinkImageText::OnPopulateMesh(Engine::VertexHelper& vh) {
    // The order matters: PlaceImages folds the reserved glyphs before link boxes are measured, and
    // the underline quads are appended last, so the text's vertex indices stay valid.
    PopulateTextMesh(m_OutputText, vh);
    PlaceImages(vh);
    AddUnderlines(vh);
}

void LinkImageText::PlaceImages(Engine::VertexHelper& vh) {
    // The indices stay for the next build: a rebuild for a new colour or
    // size must hide the reserved glyphs too.
    for (size_t i = 0; i < m_ImagesVertexIndex.size() && i < m_ImagesPool.size(); ++i) {
        const int v = m_ImagesVertexIndex[i];
        Engine::Image* image = m_ImagesPool[i].image.Get();
        // The mesh may hold fewer vertices than the text calls for; a quad beyond its end is left
        // unplaced.
        if (v >= vh.currentVertCount() || !image) continue;
        Engine::UIVertex corner;
        vh.PopulateUIVertex(corner, v);
        Engine::RectTransform* rect = image->GetRectTransform();
        // Half the width is added because a pooled image made here has its pivot at mid-width: a
        // corner at x 100 and a width of 40 give 120, so the image covers 100 to 140.
        rect->SetAnchoredPosition({corner.position.x + rect->GetSize().x * 0.5f, corner.position.y});
        Engine::UIVertex topLeft;
        vh.PopulateUIVertex(topLeft, v - 3);
        // Moving the other three corners onto the top left one leaves the reserved glyph without
        // area, so only the image shows.
        corner.position = topLeft.position;
        for (int k = v - 2; k <= v; ++k) vh.SetUIVertex(corner, k);
    }
}

void LinkImageText::AddUnderlines(Engine::VertexHelper& vh) {
    const Engine::RectTransform* labelRect = GetRectTransform();
    Engine::TextGenerator underscore;
    underscore.Populate("_", GetGenerationSettings(labelRect ? labelRect->GetSize() : glm::vec2(0.0f)));
    const std::vector<Engine::UIVertex>& glyph = underscore.GetVertices();
    // Vertices 0 and 1 are the glyph's two top corners, so their distance is its width; any other
    // vertex count means no usable glyph.
    const float w = glyph.size() == 4 ? glyph[1].position.x - glyph[0].position.x : 0.0f;
    const float thickness = 0.2f * static_cast<float>(fontSize);
    // Taken before any underline is added, so link ranges are checked against the text's own
    // vertices.
    const int count = vh.currentVertCount();
    for (HrefInfo& info : m_HrefInfos) {
        info.boxes.clear();
        // A link that starts past the end of the mesh keeps an empty box list and so cannot be
        // hit.
        if (info.startIndex >= count) continue;
        Engine::UIVertex vertex;
        vh.PopulateUIVertex(vertex, info.startIndex);
        // The first vertex gives the colour, so the underline follows the link text as drawn.
        info.textColor = Engine::FromColor32(vertex.color);
        glm::vec2 min(vertex.position), max(vertex.position);
        for (int i = info.startIndex; i < info.endIndex && i < count; ++i) {
            vh.PopulateUIVertex(vertex, i);
            const glm::vec2 p(vertex.position);
            // Left of the box, or a character's top below it: the link went on
            // on another line (a line may start where the box did).
            if (p.x < min.x || (i % 4 == 0 && p.y < min.y)) {
                info.boxes.push_back({min.x, min.y, max.x - min.x, max.y - min.y});
                min = max = p;
            } else {
                min = glm::min(min, p);
                max = glm::max(max, p);
            }
        }
        info.boxes.push_back({min.x, min.y, max.x - min.x, max.y - min.y});
        // Without an underscore glyph there is nothing to draw the line with.
        if (w <= 0.0f) continue;
        const glm::u8vec4 color = Engine::ToColor32(info.textColor);
        for (const Engine::Rect& box : info.boxes) {
            // The line is built from underscore quads set three quarters of a glyph apart, each
            // overlapping the one before by a quarter. With w 10 and a box 30 wide, full quads
            // start at 0, 7.5 and 15, and a last one of 7.5 starts at 22.5 and ends at 30.
            glm::vec2 start(box.x, box.y - 3.0f);
            float length = box.width;
            const float step = 0.75f * w;
            auto addQuad = [&](float width, bool log) {
                const glm::vec2 corners[4] = {start, start + glm::vec2(width, 0.0f),
                                              start + glm::vec2(width, thickness),
                                              start + glm::vec2(0.0f, thickness)};
                std::array<Engine::UIVertex, 4> quad;
                for (int c = 0; c < 4; ++c) {
                    quad[c] = glyph[static_cast<size_t>(c)];
                    quad[c].position = glm::vec3(corners[c], 0.0f);
                    quad[c].color = color;
                    if (log)
                        Log::Instance().debug(std::to_string(c) + "-->0:" + Vec(&quad[c].uv0.x, 2) +
                                              "-->1:" + Vec(&quad[c].normal.x, 3) +
                                              "-->2:" + Vec(&quad[c].tangent.x, 4) +
                                              "-->3:" + Vec(&quad[c].position.x, 3));
                }
                vh.AddUIVertexQuad(quad);
            };
            while (length > step) {
                addQuad(w, false);
                start.x += step;
                length -= step;
            }
            addQuad(length, true);
        }
    }
}

// ---- clicks --------------------------------------------------------------

const HrefInfo* LinkImageText::HitLink(const Engine::PointerEventData& eventData, bool last) {
    const Engine::RectTransform* rect = GetRectTransform();
    glm::vec2 local(0.0f);
    if (!rect ||
        !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, eventData.position, local))
        return nullptr;
    GetMesh();  // boxes of the text as it is now
    const HrefInfo* hit = nullptr;
    for (const HrefInfo& info : m_HrefInfos) {
        if (!info.Contains(local)) continue;
        hit = &info;
        if (!last) break;
    }
    return hit;
}

std::string LinkImageText::GetClickTextName(const Engine::PointerEventData& eventData) {
    const HrefInfo* hit = HitLink(eventData, true);
    return hit ? hit->name : std::string();
}

void LinkImageText::OnPointerClick(Engine::PointerEventData& eventData) {
    const HrefInfo* hit = HitLink(eventData, false);
    if (!hit) return;
    const std::string target = hit->name;  // listeners may change the text
    // Event listeners run before the script function, and both get the same copied target.
    m_OnHrefClick.Invoke(target);
    if (!LinkClickFunc.IsNull()) LinkClickFunc.Call(target);
}

// ---- typing --------------------------------------------------------------

void LinkImageText::DOText(const std::string& text, float seconds, TesselLua::ScriptFunction function) {
    completeAction = std::move(function);
    doTextSpeed = seconds;
    SetText("");
    currShowIndex = 0;
    currShowSubTextIndex = 0;
    currShowText.clear();
    isDOTextComplete = false;
    // Held as code points, so a typing step cannot cut a UTF-8 sequence in half.
    targetShowText = Engine::DecodeUtf8(text);
    // The state is reset before the routine starts because Typing ends at once if isDOTextComplete
    // is still set; stopping the old routine keeps two from advancing the same indices.
    StopRoutine(m_typing);
    m_typing = StartRoutine(Typing());
}

void LinkImageText::Complete(bool call) {
    // Set first so that a waiting Typing leaves its loop when it wakes.
    isDOTextComplete = true;
    SetText(Engine::EncodeUtf8(targetShowText));
    if (call && !completeAction.IsNull()) completeAction.Call();
}

Engine::Routine LinkImageText::Typing() {
    while (!isDOTextComplete) {
        // The delay is per step, not for the whole text, and is read anew each round, so a changed
        // doTextSpeed counts from the next wait. A pause skips steps while the waits go on.
        co_await Engine::WaitSeconds{doTextSpeed};
        // Completed while waiting: the completion is not reported twice.
        if (isDOTextComplete) break;
        if (!isPause) TypeStep();
    }
}

void LinkImageText::TypeStep() {
    const std::u32string& target = targetShowText;
    const size_t n = target.size();
    const size_t index = static_cast<size_t>(currShowIndex);
    auto show = [this](const std::u32string& text) { SetText(Engine::EncodeUtf8(text)); };
    auto malformed = [&] { Log::Instance().errorFormat("富文本不合法 {0}", Engine::EncodeUtf8(target)); };
    if (index < n && target[index] == U'<') {
        const size_t close = target.find(U'>', index);
        if (close == std::u32string::npos) return malformed();
        const std::u32string tag = target.substr(index, close - index + 1);
        const size_t k = close + 1;
        // A quad tag has no closing tag to look for, so it is added whole and its image appears in
        // one step.
        if (tag.find(U"quad") != std::u32string::npos) {
            currShowText += tag;
            currShowIndex = static_cast<int>(k);
            show(currShowText);
        } else {
            const size_t l = target.find(U'<', k);
            const size_t g = target.find(U'>', k);
            if (l == std::u32string::npos || g == std::u32string::npos || g < l) return malformed();
            const size_t revealed = static_cast<size_t>(currShowSubTextIndex);
            // Text inside a tag pair is shown with the closing tag already attached, so the markup
            // stays balanced. For "<b>hi</b>" k is 3 and l is 5: the steps show "<b>h</b>", then
            // "<b>hi</b>", and the third adds the whole pair to currShowText and moves the index
            // to 9.
            if (revealed + k < l) {
                show(currShowText + tag + target.substr(k, revealed + 1) + target.substr(l, g - l + 1));
                ++currShowSubTextIndex;
            } else {
                currShowText += target.substr(index, g - index + 1);
                currShowIndex = static_cast<int>(g + 1);
                currShowSubTextIndex = 0;
            }
        }
    } else if (index < n) {
        currShowText += target[index];
        show(currShowText);
        ++currShowIndex;
    } else {
        // One extra step past the end triggers completion: "ab" shows "a", then "ab" with the
        // index at 2, and the third step makes it 3, which exceeds n.
        ++currShowIndex;
    }
    // Steps that change the text set it, which rebuilds; the others show the same text.
    if (static_cast<size_t>(currShowIndex) > n) {
        // Set before the call, so a function that starts a new DOText clears the flag afterwards
        // and its typing goes on.
        isDOTextComplete = true;
        if (!completeAction.IsNull()) completeAction.Call();
    }
}

}  // namespace TesselFramework
