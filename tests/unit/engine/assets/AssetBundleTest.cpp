/*
 * Builds bundle archives on disk from JSON descriptions, loads them back and checks the resulting
 * assets, at once as well as in the background. The fixture's Make turns a description into a file
 * and returns its path; loading then goes from the archive's index to a typed asset per key.
 * Background operations are awaited by a routine on a host component while frames are stepped.
 * Failures are expected as a null result plus a warning in the captured log, so tests clear that
 * log where one load must be told from another. Loaded assets are also held by a global store,
 * which the unload test counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "AssetFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Font.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/RenderTexture.h"
#include "engine/assets/ShaderVariantCollection.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/host/FileBytes.h"

namespace {

using Engine::AssetBundle;
using Engine::AssetType;

// The font comes from the system and is packed into the bundle by path, so the first test needs it
// installed at this place.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Adds no behaviour; it only gives the awaiting routines an owner that is ticked by the engine.
class Host : public Engine::Component {};

// Takes the operation by value so that the coroutine frame shares ownership while it is suspended.
// The flag is a plain pointer and must outlive the resume. It receives IsDone rather than true, so
// a routine resumed too early does not count as finished.
template <class Operation>
Engine::Routine Await(std::shared_ptr<Operation> operation, bool* resumed) {
    co_await *operation;
    *resumed = operation->IsDone();
}

class AssetBundleTest : public AssetFixture {
protected:
    // Steps frames until the routine awaiting `operation` has resumed.
    template <class Operation>
    void RunUntilDone(const std::shared_ptr<Operation>& operation, std::vector<float>* progress = nullptr) {
        // Written by the routine, read by the lambda below, which decides when stepping can stop.
        bool resumed = false;
        host->StartRoutine(Await(operation, &resumed));
        StepUntil([&] {
            // Sampled at each check, so the list shows how progress developed over the frames, not
            // just its end.
            if (progress) progress->push_back(operation->GetProgress());
            return resumed;
        });
    }

    void SetUp() override {
        // The base set-up has to come first because the engine is used right after it.
        AssetFixture::SetUp();
        host = engine->CreateSceneObject("host")->AddComponent<Host>();
    }

    Host* host = nullptr;
};

TEST_F(AssetBundleTest, LoadsEveryTypeFromItsStandardFile) {
    // Ten keys are listed without a type, so the typed loads below depend on the loader working
    // the types out itself. The atlas also names two sprites cut from its one image.
    const json index = {{"name", "media"},
                        {"assets",
                         {{{"key", "Assets/Res/ui/atlas.png"},
                           {"sprites",
                            {{{"name", "left"}, {"rect", {0, 0, 2, 2}}},
                             {{"name", "right"}, {"rect", {2, 0, 2, 2}}, {"pivot", {0, 1}}}}}},
                          {{"key", "Assets/Res/ui/bg.png"}},
                          {{"key", "Assets/Res/audio/beep.wav"}},
                          {{"key", "Assets/Res/fonts/sans.ttf"}},
                          {{"key", "Assets/Res/mat/ui.mat"}},
                          {{"key", "Assets/Res/shaders/ui.shader"}},
                          {{"key", "Assets/Res/shaders/warm.shadervariants"}},
                          {{"key", "Assets/Res/mesh/quad.mesh"}},
                          {{"key", "Assets/Res/rt/minimap.rendertexture"}},
                          {{"key", "Assets/Res/data/config.txt"}}}}};
    // One reference shared by the material and the variant collection, so both must end up at the
    // same shader object.
    const json shaderRef = {{"asset", "Assets/Res/shaders/ui.shader"}};
    // Image data is given as four values per pixel: the 4 by 2 atlas takes 32 numbers and the 1 by
    // 1 background takes 4.
    const std::string path = Make(
        "media.bundle",
        {{"index", index},
         {"entries",
          {Png("Assets/Res/ui/atlas.png", 4, 2, std::vector<int>(32, 9)),
           Png("Assets/Res/ui/bg.png", 1, 1, {10, 20, 30, 255}),
           Wav("Assets/Res/audio/beep.wav", 1, 8000, 16, {0, 16384, -32768, 32767}),
           {{"name", "Assets/Res/fonts/sans.ttf"}, {"file", kFont}},
           Json("Assets/Res/mat/ui.mat", {{"shader", shaderRef},
                                          {"properties",
                                           {{"_Cutoff", 0.5},
                                            {"_Color", {1, 0, 0, 1}},
                                            {"_MainTex", {{"asset", "Assets/Res/ui/bg.png"}}}}}}),
           Json("Assets/Res/shaders/ui.shader", {{"name", "UI/Default"}}),
           Json("Assets/Res/shaders/warm.shadervariants",
                {{"shaders", {{{"shader", shaderRef}, {"variants", {json::array(), {"FOG_ON", "CLIP"}}}}}}}),
           Json("Assets/Res/mesh/quad.mesh", {{"vertices", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
                                              {"uv", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                                              {"triangles", {0, 1, 2, 0, 2, 3}}}),
           Json("Assets/Res/rt/minimap.rendertexture", {{"width", 64}, {"height", 32}, {"depth", 16}}),
           {{"name", "Assets/Res/data/config.txt"}, {"text", "h\xc3\xa9llo"}}}}});

    auto bundle = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->GetName(), "media");
    // Sprites cut from the atlas have no key of their own, so they do not add to the ten.
    EXPECT_EQ(bundle->GetAllAssetNames().size(), 10u);

    auto bg = bundle->LoadAsset<Engine::Texture2D>("Assets/Res/ui/bg.png");
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->GetName(), "bg");
    EXPECT_EQ(bg->GetPixel(0, 0), glm::u8vec4(10, 20, 30, 255));
    // The same key answers for two types: the texture, and a sprite that covers the whole image
    // when the index lists none.
    auto bgSprite = bundle->LoadAsset<Engine::Sprite>("Assets/Res/ui/bg.png");
    ASSERT_TRUE(bgSprite);
    EXPECT_EQ(bgSprite->GetName(), "bg");
    EXPECT_EQ(bgSprite->GetTexture(), bg);
    EXPECT_EQ(bgSprite->GetRect(), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(bundle->LoadAsset("Assets/Res/ui/bg.png"), bg) << "a second load gives the same object";

    auto sprites = bundle->LoadAllAssets(AssetType::Sprite);
    // Two sprites come from the atlas and one from the background; an atlas with listed sprites
    // gets no extra one for the full image. They come in index order.
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0]->GetName(), "left");
    auto right = Engine::AssetAs<Engine::Sprite>(sprites[1]);
    EXPECT_EQ(right->GetRect(), glm::vec4(2, 0, 2, 2));
    EXPECT_EQ(right->GetPivot(), glm::vec2(0, 1));

    auto clip = bundle->LoadAsset<Engine::AudioClip>("Assets/Res/audio/beep.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->GetName(), "beep");
    EXPECT_EQ(clip->GetChannels(), 1);
    EXPECT_EQ(clip->GetFrequency(), 8000);
    EXPECT_EQ(clip->GetSamples(), 4);
    EXPECT_DOUBLE_EQ(clip->GetLength(), 4.0 / 8000);
    // 16-bit samples are divided by 32768, so 16384 becomes 0.5 and -32768 exactly -1, while 32767
    // stays just below 1.
    EXPECT_EQ(clip->GetData(), (std::vector<float>{0.0f, 0.5f, -1.0f, 32767 / 32768.0f}));

    auto font = bundle->LoadAsset<Engine::Font>("Assets/Res/fonts/sans.ttf");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetFamilyName(), "DejaVu Sans");
    EXPECT_EQ(font->GetUnitsPerEm(), 2048);
    EXPECT_TRUE(font->HasCharacter(U'A'));
    // A character the font has no glyph for must be reported as absent.
    EXPECT_FALSE(font->HasCharacter(U'\u4E2D'));
    EXPECT_GT(font->GetAdvance(U'W', 32), font->GetAdvance(U'i', 32));

    auto material = bundle->LoadAsset<Engine::Material>("Assets/Res/mat/ui.mat");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->GetShaderName(), "UI/Default");
    // Compares pointers: the material holds the bundle's own shader, not a copy.
    EXPECT_EQ(material->GetShader(), bundle->LoadAsset<Engine::Shader>("Assets/Res/shaders/ui.shader"));
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.5f);
    EXPECT_EQ(material->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(material->GetTexture("_MainTex"), bg) << "the reference resolves to the bundle's own texture";

    auto svc = bundle->LoadAsset<Engine::ShaderVariantCollection>("Assets/Res/shaders/warm.shadervariants");
    ASSERT_TRUE(svc);
    EXPECT_EQ(svc->GetShaderCount(), 1u);
    // The empty keyword list counts as a variant too, next to the one with both keywords.
    EXPECT_EQ(svc->GetVariantCount(), 2u);
    // The keywords are asked for in another order than the file gives them, so a variant is
    // matched as a set. Loading the collection alone warms nothing; WarmUp does.
    EXPECT_FALSE(material->GetShader()->IsWarmedUp({"CLIP", "FOG_ON"}));
    svc->WarmUp();
    EXPECT_TRUE(material->GetShader()->IsWarmedUp({"CLIP", "FOG_ON"}));
    EXPECT_TRUE(material->GetShader()->IsWarmedUp({}));

    auto mesh = bundle->LoadAsset<Engine::Mesh>("Assets/Res/mesh/quad.mesh");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetVertices().size(), 4u);
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    // The largest x, y and z over the four corners; the quad is flat, so z stays 0.
    EXPECT_EQ(mesh->GetBoundsMax(), glm::vec3(1, 1, 0));

    auto rt = bundle->LoadAsset<Engine::RenderTexture>("Assets/Res/rt/minimap.rendertexture");
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->GetWidth(), 64);
    EXPECT_EQ(rt->GetDepth(), 16);

    auto text = bundle->LoadAsset<Engine::TextAsset>("Assets/Res/data/config.txt");
    ASSERT_TRUE(text);
    // The text holds a two-byte UTF-8 character, so an exact match shows that the bytes pass
    // through unchanged.
    EXPECT_EQ(text->GetText(), "h\xc3\xa9llo");

    EXPECT_FALSE(bundle->LoadAsset<Engine::Sprite>("Assets/Res/audio/beep.wav")) << "types are exact";
    EXPECT_FALSE(bundle->LoadAsset("Assets/Res/ui/none.png"));
    EXPECT_FALSE(bundle->LoadAsset("ui/bg.png")) << "keys are whole paths";
}

TEST_F(AssetBundleTest, WavSampleFormatsDecodeToFloats) {
    struct Case {
        int bits;
        int channels;
        std::vector<int> raw;
        std::vector<float> expected;
    };
    // 8-bit samples are unsigned around 128, so 0 gives -1 and 255 gives 127/128. The wider ones
    // are signed and divided by 2 to the power of bits - 1: 4194304 / 8388608 = 0.5. The lowest
    // 32-bit value is written as a subtraction because 2147483648 does not fit an int.
    const std::vector<Case> cases = {
        {8, 1, {0, 128, 255}, {-1.0f, 0.0f, 127 / 128.0f}},
        {16, 2, {-32768, 0, 16384, 32767}, {-1.0f, 0.0f, 0.5f, 32767 / 32768.0f}},
        {24, 1, {-8388608, 4194304}, {-1.0f, 0.5f}},
        {32, 1, {-2147483647 - 1, 1073741824}, {-1.0f, 0.5f}},
    };
    for (const auto& c : cases) {
        const std::string file = "s" + std::to_string(c.bits) + ".wav";
        // The file is read back as plain WAV data and handed straight to the decoder, with no
        // bundle involved.
        const auto bytes =
            Engine::ReadFileBytes(Make(file, {{"entries", {Wav("w", c.channels, 22050, c.bits, c.raw)}}}));
        auto clip = Engine::AudioClip::FromWav("w", bytes);
        EXPECT_EQ(clip->GetData(), c.expected) << c.bits << " bits";
        // Samples are counted per channel: the four stereo values make two.
        EXPECT_EQ(clip->GetSamples(), static_cast<int64_t>(c.raw.size()) / c.channels);
        EXPECT_EQ(clip->GetChannels(), c.channels);
    }
    // Four bytes hold the opening tag but no header, which must raise an error rather than be read
    // past.
    EXPECT_THROW(Engine::AudioClip::FromWav("x", {'R', 'I', 'F', 'F'}), Engine::FormatError);

    // Writing samples from a frame on keeps what fits.
    auto made = Engine::AudioClip::Create("made", 3, 2, 100);
    made->SetData({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, 1);
    EXPECT_EQ(made->GetData(), (std::vector<float>{0.0f, 0.0f, 0.1f, 0.2f, 0.3f, 0.4f}));
    // Frame 4 lies beyond the three-frame clip, so it is refused even with no data to write.
    EXPECT_THROW(made->SetData({}, 4), Engine::ArgumentError);
}

TEST_F(AssetBundleTest, BackgroundLoadReportsProgressWhileReadingALargeBundle) {
    // Random bytes stored without compression keep the file at its full 48 MiB, large enough for
    // the read to be seen part way.
    const std::string path = Make("big.bundle", {{"compression", "store"},
                                                 {"entries",
                                                  {{{"name", "Assets/Res/big.bin"}, {"random", 48 << 20}},
                                                   {{"name", "Assets/Res/a.txt"}, {"text", "small"}}}}});
    auto request = AssetBundle::LoadFromFileAsync(path);
    std::vector<float> progress;
    RunUntilDone(request, &progress);

    // Progress may stand still between frames but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0.0f && p < 0.9f; }))
        << "progress moves while the file is read";
    EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
    auto bundle = request->GetAssetBundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->GetName(), "big") << "an index without a name names the bundle after its file";

    // Assets in the background too: one, then all of a type.
    auto one = bundle->LoadAssetAsync("Assets/Res/big.bin", AssetType::TextAsset);
    RunUntilDone(one);
    auto big = Engine::AssetAs<Engine::TextAsset>(one->GetAsset());
    ASSERT_TRUE(big);
    EXPECT_EQ(big->GetBytes().size(), 48u << 20);
    auto all = bundle->LoadAllAssetsAsync(AssetType::TextAsset);
    RunUntilDone(all);
    // Both entries load as text assets, the binary one included.
    ASSERT_EQ(all->GetAllAssets().size(), 2u);
    EXPECT_EQ(all->GetAllAssets()[0], big) << "an asset loaded before is not loaded again";
    EXPECT_EQ(Engine::AssetAs<Engine::TextAsset>(all->GetAllAssets()[1])->GetText(), "small");
}

TEST_F(AssetBundleTest, DamagedOrMissingBundlesGiveNullAndAWarning) {
    const json entries = {{{"name", "Assets/Res/a.txt"}, {"text", "text"}}};
    const std::string good = Make("good.bundle", {{"entries", entries}});
    // Read so that half of it can be written back as the truncated case.
    const auto goodBytes = Engine::ReadFileBytes(good);
    struct Case {
        const char* name;
        std::string path;
    };
    // Each case breaks the load at a different stage: opening the file, reading the archive,
    // finding the index, parsing it and accepting its types. Setting index to false leaves the
    // index out, which lets one case supply a broken index.json as an ordinary entry.
    const std::vector<Case> cases = {
        {"missing", scratch / "missing.bundle"},
        {"truncated",
         scratch.Write("truncated.bundle",
                       std::string(goodBytes.begin(), goodBytes.begin() + goodBytes.size() / 2))},
        {"not a zip", scratch.Write("garbage.bundle", std::string(4096, '\x5a'))},
        {"no index", Make("noindex.bundle", {{"index", false}, {"entries", entries}})},
        {"index not JSON",
         Make("badjson.bundle",
              {{"index", false}, {"entries", {{{"name", "index.json"}, {"text", "{nope"}}}}})},
        {"unknown type", Make("badtype.bundle",
                              {{"index", {{"assets", {{{"key", "Assets/Res/a.txt"}, {"type", "Picture"}}}}}},
                               {"entries", entries}})},
    };
    for (const auto& c : cases) {
        // Cleared before both ways of loading, so that a warning from the first cannot satisfy the
        // check on the second.
        lines.clear();
        EXPECT_FALSE(AssetBundle::LoadFromFile(c.path)) << c.name;
        EXPECT_TRUE(Warned(c.path)) << c.name;
        lines.clear();
        auto request = AssetBundle::LoadFromFileAsync(c.path);
        RunUntilDone(request);
        EXPECT_FALSE(request->GetAssetBundle()) << c.name;
        EXPECT_TRUE(Warned(c.path)) << c.name;
    }
    // The undamaged file still loads after all the failures, which ties them to the damage itself.
    EXPECT_TRUE(AssetBundle::LoadFromFile(good));
}

TEST_F(AssetBundleTest, DamagedEntryFailsAloneWithAWarning) {
    // Stored without compression, the 8192-byte blob makes up nearly the whole file, so the middle
    // byte falls inside its data and not in the archive's own records.
    const std::string path = Make("entry.bundle", {{"compression", "store"},
                                                   {"entries",
                                                    {{{"name", "Assets/Res/blob.bin"}, {"random", 8192}},
                                                     {{"name", "Assets/Res/ok.txt"}, {"text", "fine"}}}}});
    auto bytes = Engine::ReadFileBytes(path);
    // Flipping all bits is certain to change the byte, so the content no longer matches the
    // entry's checksum.
    bytes[bytes.size() / 2] ^= 0xFF;  // inside the stored blob
    // The temporary stream is closed when the statement ends, so the loader sees the complete
    // file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    auto bundle = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(bundle) << "the archive's structure is intact";
    EXPECT_FALSE(bundle->LoadAsset("Assets/Res/blob.bin"));
    EXPECT_TRUE(Warned("Assets/Res/blob.bin"));
    auto request = bundle->LoadAssetAsync("Assets/Res/blob.bin");
    RunUntilDone(request);
    EXPECT_FALSE(request->GetAsset());
    // The neighbour loads normally, so one bad entry does not spoil the bundle.
    EXPECT_EQ(Engine::AssetAs<Engine::TextAsset>(bundle->LoadAsset("Assets/Res/ok.txt"))->GetText(), "fine");
}

TEST_F(AssetBundleTest, UnloadKeepsOrDestroysTheLoadedObjects) {
    const std::string path = Make("ui.bundle", {{"entries",
                                                 {Png("Assets/Res/a.png", 2, 2, std::vector<int>(16, 1)),
                                                  {{"name", "Assets/Res/b.txt"}, {"text", "b"}}}}});
    auto store = [] { return Engine::AssetStore::Instance().GetKeptCount(); };

    // Kept: the objects outlive the bundle while held, and the release of
    // unused assets frees the rest, the texture going with its last sprite.
    auto bundle = AssetBundle::LoadFromFile(path);
    auto sprite = bundle->LoadAsset<Engine::Sprite>("Assets/Res/a.png");
    // The shared pointer returned here is dropped at once and just the Ref is kept, so the test
    // itself owns nothing but the sprite.
    Engine::Ref<Engine::Asset> texture = bundle->LoadAsset("Assets/Res/a.png").get();
    Engine::Ref<Engine::Asset> text = bundle->LoadAsset("Assets/Res/b.txt").get();
    bundle->Unload(false);
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    // The sprite, its texture and the text are in the store, although the bundle has let go of
    // them.
    EXPECT_EQ(store(), 3u);
    EXPECT_TRUE(texture && text) << "kept until released";
    EXPECT_EQ(Engine::AssetStore::Instance().UnloadUnusedAssets(), 1u);
    EXPECT_FALSE(text) << "a Ref does not hold an asset";
    EXPECT_TRUE(texture) << "the held sprite holds its texture";
    EXPECT_EQ(sprite->GetTexture()->GetPixel(1, 1), glm::u8vec4(1, 1, 1, 1));
    sprite.reset();
    // With the sprite released, nothing holds the texture either, so one call frees both.
    EXPECT_EQ(Engine::AssetStore::Instance().UnloadUnusedAssets(), 2u);
    EXPECT_FALSE(texture);
    EXPECT_EQ(store(), 0u);
    // The bundle object itself is still usable as a handle: it answers with null and a warning.
    EXPECT_FALSE(bundle->LoadAsset("Assets/Res/b.txt"));
    EXPECT_TRUE(Warned("after the bundle was unloaded"));

    // Destroyed: holders see a destroyed, emptied object and Refs turn null.
    bundle = AssetBundle::LoadFromFile(path);
    auto held = bundle->LoadAsset<Engine::Texture2D>("Assets/Res/a.png");
    Engine::Ref<Engine::Texture2D> ref = held.get();
    // Destroys the assets even though held still shares ownership. The object's memory stays valid
    // for it, but the content is gone.
    bundle->Unload(true);
    EXPECT_TRUE(held->IsDestroyed());
    EXPECT_TRUE(held->GetPixels32().empty());
    EXPECT_FALSE(ref);
    EXPECT_EQ(store(), 0u);
}

TEST_F(AssetBundleTest, ReferencesReachIntoLoadedDependencies) {
    const std::string common = Make(
        "common.bundle", {{"index", {{"name", "common"}, {"assets", {{{"key", "Assets/Res/c/white.png"}}}}}},
                          {"entries", {Png("Assets/Res/c/white.png", 1, 1, {255, 255, 255, 255})}}});
    // The shader is given by name here instead of by an asset reference, so it needs no entry in
    // either bundle.
    const json material = {{"shader", "UI/Default"},
                           {"properties", {{"_MainTex", {{"asset", "Assets/Res/c/white.png"}}}}}};
    // The dependency is stated by the name in the other bundle's index, not by its file name.
    const std::string ui =
        Make("ui.bundle",
             {{"index",
               {{"name", "ui"}, {"dependencies", {"common"}}, {"assets", {{{"key", "Assets/Res/u.mat"}}}}}},
              {"entries", {Json("Assets/Res/u.mat", material)}}});

    // A reference that cannot be resolved leaves the texture slot empty and warns with the wanted
    // key; the material itself still loads.
    auto withoutDependency = AssetBundle::LoadFromFile(ui);
    auto lonely = withoutDependency->LoadAsset<Engine::Material>("Assets/Res/u.mat");
    ASSERT_TRUE(lonely);
    EXPECT_FALSE(lonely->GetTexture("_MainTex"));
    EXPECT_TRUE(Warned("Assets/Res/c/white.png"));
    // Ends this copy so that the same file can be loaded afresh once its dependency is there.
    withoutDependency->Unload(true);

    // The dependency is loaded before the bundle that refers to it.
    auto dependency = AssetBundle::LoadFromFile(common);
    auto bundle = AssetBundle::LoadFromFile(ui);
    EXPECT_EQ(bundle->GetDependencies(), std::vector<std::string>{"common"});
    auto mat = bundle->LoadAsset<Engine::Material>("Assets/Res/u.mat");
    ASSERT_TRUE(mat);
    // Both sides are the same object, so the texture is shared between the bundles.
    EXPECT_EQ(mat->GetTexture("_MainTex"), dependency->LoadAsset("Assets/Res/c/white.png"));
    EXPECT_EQ(mat->GetShaderName(), "UI/Default");
}

TEST_F(AssetBundleTest, WriterMakesArchivesThatZipToolsAndTheLoaderRead) {
    Engine::AssetBundleWriter writer("written");
    writer.AddDependency("common");
    const std::string pngPath = Make("p.png", {{"entries", {Png("p", 2, 1, {1, 2, 3, 4, 5, 6, 7, 8})}}});
    writer.AddAsset("Assets/Res/p.png", Engine::ReadFileBytes(pngPath), {},
                    {{"sprites", {{{"name", "half"}, {"rect", {1, 0, 1, 1}}}}}});
    const std::string text(10000, 'q');
    // The type is passed explicitly and ends up in the written index, as the check below shows.
    writer.AddAsset("Assets/Res/notes.json", {text.begin(), text.end()}, AssetType::TextAsset);
    // A key can be added once, and index.json is refused because the writer stores its own index
    // under that name.
    EXPECT_THROW(writer.AddAsset("Assets/Res/p.png", {}), Engine::ArgumentError);
    EXPECT_THROW(writer.AddAsset("index.json", {}), Engine::ArgumentError);
    // The out folder does not exist yet, so Save has to create it.
    const std::string out = scratch / "out/written.bundle";
    writer.Save(out);

    // Reads the archive with an independent zip reader. Its testzip returns None when each entry
    // matches its checksum; the printed line then carries the index data and how the two entries
    // are packed.
    const std::string check =
        "python3 -c \"import json,sys,zipfile; z=zipfile.ZipFile(sys.argv[1]); assert z.testzip() is None; "
        "i=json.loads(z.read('index.json')); print(i['name'], i['dependencies'], [a['type'] for a in "
        "i['assets']], "
        "z.getinfo('Assets/Res/p.png').compress_type, z.getinfo('Assets/Res/notes.json').compress_type, "
        "len(z.read('Assets/Res/notes.json')))\" '" +
        out + "'";
    // pclose as the deleter ends the child process on each way out of the test, failed assertions
    // included.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(check.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    char buffer[512] = {};
    ASSERT_TRUE(fgets(buffer, sizeof buffer, pipe.get()));
    // Compression 0 means stored, used for the PNG, and 8 means deflate, used for the 10000
    // repeated letters.
    EXPECT_EQ(std::string(buffer), "written ['common'] ['Texture2D', 'TextAsset'] 0 8 10000\n");

    auto bundle = AssetBundle::LoadFromFile(out);
    ASSERT_TRUE(bundle);
    // Access through at() throws on an empty list, so a missing sprite fails the test instead of
    // reading out of bounds.
    auto half = Engine::AssetAs<Engine::Sprite>(bundle->LoadAllAssets(AssetType::Sprite).at(0));
    EXPECT_EQ(half->GetName(), "half");
    // The sprite covers the right-hand pixel, but the coordinates here belong to the whole
    // texture, so x = 1 gives the second pixel.
    EXPECT_EQ(half->GetTexture()->GetPixel(1, 0), glm::u8vec4(5, 6, 7, 8));
    EXPECT_EQ(Engine::AssetAs<Engine::TextAsset>(bundle->LoadAsset("Assets/Res/notes.json"))->GetText(),
              text);
}

}  // namespace
