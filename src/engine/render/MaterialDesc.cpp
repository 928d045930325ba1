/*
 * Turns material descriptions and texture names into shared objects. Resolve looks a description
 * up by a text key of its fields and builds a material only for a new key, taking the picture from
 * TextureByName. LoadFile parses a JSON file into a description, resolves it and caches a named
 * copy under the path. The material map and the texture maps live for the whole run; ClearCache
 * empties only the first.
 */
#include "engine/render/MaterialDesc.h"

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/Resources.h"
#include "engine/render/TextureGenerator.h"

namespace eng {

namespace {

std::map<std::string, MaterialPtr>& Shared() {
    static std::map<std::string, MaterialPtr> shared;
    return shared;
}

// Each field that Resolve copies must appear here, or differing descriptions would share one
// material. The five flags need no separators because each prints as one digit: the defaults end
// in "10001". Floats print with six significant digits, so smaller differences share a material.
std::string Key(const MaterialDesc& d) {
    std::ostringstream s;
    s << d.color.r << ',' << d.color.g << ',' << d.color.b << ',' << d.color.a << '|' << d.texture << '|'
      << d.textureScale.x << ',' << d.textureScale.y << ',' << d.textureOffset.x << ',' << d.textureOffset.y << '|'
      << d.lit << int(d.blend) << d.vertexColors << d.doubleSided << d.fog;
    return s.str();
}

std::map<std::string, TexturePtr>& Registered() {
    static std::map<std::string, TexturePtr> registered;
    return registered;
}

std::optional<std::filesystem::path> ResolvePicture(const std::string& name) {
    Engine* engine = Engine::GetOrNull();
    return engine ? engine->resources().Resolve(name, {".png", ".jpg", ".tga"}) : std::nullopt;
}

}  // namespace

// Replaces an earlier texture of the same name, but materials already resolved keep the one they
// were built with.
void RegisterTexture(const std::string& name, TexturePtr texture) { Registered()[name] = std::move(texture); }

TexturePtr FindTexture(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = Registered().find(name); it != Registered().end()) return it->second;
    if (name.rfind("Generated/", 0) == 0) {
        TexturePtr t = TextureByName(name);
        // An unknown painter name comes back as the fallback, which callers here must see as
        // nothing found.
        return t->isFallback() ? nullptr : t;
    }
    auto file = ResolvePicture(name);
    if (!file || !std::filesystem::is_regular_file(*file)) return nullptr;
    TexturePtr t = Texture::Load(file->string());
    return t->isFallback() ? nullptr : t;
}

TexturePtr TextureByName(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = Registered().find(name); it != Registered().end()) return it->second;
    static std::map<std::string, TexturePtr> generated;
    if (name.rfind("Generated/", 0) == 0) {
        // The lookup adds an empty slot that the branches below fill. An unknown name stores the
        // fallback there, so its warning is logged once and not on every call.
        auto& slot = generated[name];
        if (slot) return slot;
        // Skips the 10 characters of "Generated/": "Generated/Noise" leaves "Noise".
        std::string kind = name.substr(10);
        if (kind == "Asphalt")
            slot = TextureGenerator::Asphalt(256);
        else if (kind == "Windows")
            slot = TextureGenerator::Windows(256, 4, 4, Color(0.62f, 0.6f, 0.56f), Color(0.18f, 0.25f, 0.33f),
                                             Color(1.0f, 0.9f, 0.6f));
        else if (kind == "Camouflage")
            slot = TextureGenerator::Camouflage(256, Color(0.33f, 0.36f, 0.22f), Color(0.45f, 0.41f, 0.3f),
                                                Color(0.22f, 0.24f, 0.16f), Color(0.12f, 0.12f, 0.1f));
        else if (kind == "Noise")
            slot = TextureGenerator::Noise(128, 8);
        else if (kind == "SoftDot")
            slot = TextureGenerator::SoftDot(64);
        else {
            Log::Warning("[Texture] No painted texture called \"" + name + "\"; drawing it magenta");
            slot = Texture::Fallback();
        }
        return slot;
    }
    return Texture::LoadResource(name);
}

MaterialPtr MaterialDesc::Resolve() const {
    // The reference stays valid while the material is built, since adding to a std::map moves no
    // entries. Callers share the result, so a change made through it reaches every equal
    // description.
    auto& slot = Shared()[Key(*this)];
    if (slot) return slot;
    auto m = std::make_shared<Material>(color);
    m->mainTexture = TextureByName(texture);
    m->mainTextureScale = textureScale;
    m->mainTextureOffset = textureOffset;
    m->lit = lit;
    m->blend = blend;
    m->vertexColors = vertexColors;
    m->doubleSided = doubleSided;
    m->fog = fog;
    slot = m;
    return m;
}

MaterialPtr MaterialDesc::LoadFile(const std::string& path) {
    Engine* engine = Engine::GetOrNull();
    if (!engine) return nullptr;
    Resources& res = engine->resources();
    return res.Cached<Material>(path, [&]() -> MaterialPtr {
        auto text = res.LoadText(path);
        if (!text) {
            Log::Warning("[Material] No material file \"" + path + "\"");
            return nullptr;
        }
        try {
            Json j = Json::parse(*text);
            MaterialDesc d;
            JsonFieldReader reader(j, path, nullptr);
            d.Reflect(reader);
            reader.CheckAllKeysUsed();
            // Has to be settled before Resolve, which would already load the picture. With the
            // name cleared, Resolve yields a material without a picture, and the fallback goes
            // onto the copy below.
            bool leadsOut = !d.texture.empty() && !Resources::StaysInside(d.texture);
            if (leadsOut) {
                Log::Warning("[Material] \"" + path + "\" names the picture \"" + d.texture +
                             "\" outside the content folders; drawing it magenta");
                d.texture.clear();
            }
            // A copy, because the name and perhaps the fallback are written to it; on the shared
            // material they would show up in every equal description.
            auto m = std::make_shared<Material>(*d.Resolve());
            if (leadsOut) m->mainTexture = Texture::Fallback();
            m->name = path;
            return m;
        } catch (const std::exception& e) {
            // A parse error ends here as a warning and null, and MeshRenderer::Awake then uses its
            // own look instead.
            Log::Warning("[Material] Cannot read \"" + path + "\": " + e.what());
            return nullptr;
        }
    });
}

// Materials in use live on through their holders' pointers; the next Resolve builds new ones,
// which no longer match those by pointer.
void MaterialDesc::ClearCache() { Shared().clear(); }

}  // namespace eng
