#pragma once
// The pieces every part of the city is built of: boxes and other primitives with their look, flat
// slabs, and the breakable building with its roof parts. Names and sizes go out as the template's JSON.
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace brakk::tools::city {

using Json = nlohmann::ordered_json;

float Round(float v);
Json Arr(const eng::Vec3& v);
Json Arr(const eng::Color& c);
// Finer, for sizes in a big building's unit frame.
Json Fine(const eng::Vec3& v);

// A box or other primitive with its look; scale gives its size. Solid ones get the collider of their shape.
Json Shape(const std::string& name, const std::string& mesh, const eng::Vec3& position, const eng::Vec3& scale,
           const eng::Color& color, const std::string& layer, bool collider, bool isStatic = true);
// A flat box from corner to corner, top and bottom heights.
Json Slab(const std::string& name, float x0, float z0, float x1, float z1, float y0, float y1, const eng::Color& color,
          bool collider);
void Texture(Json& shape, const std::string& texture, float tilesX, float tilesY);
void Turn(Json& shape, float yawDegrees);
// Seen through: a fence's mesh, a window.
void SeeThrough(Json& shape, float alpha);

// A building standing on the pavement at foot: a box with windows whose roof slab, plant room and
// sometimes an aerial are its children, so that they go down with it. Its colour comes from the town's
// facades unless given.
Json Building(const std::string& name, const eng::Vec3& foot, float w, float h, float d);
Json Building(const std::string& name, const eng::Vec3& foot, float w, float h, float d, const eng::Color& facade,
              bool aerial);
// Hangs child, given in world terms, below parent in the parent's unit frame (position from its
// centre and size over its size), so that it moves and sinks with it.
void Attach(Json& parent, Json child);

eng::Color PickFacade();

// A tree: a solid trunk and a crown of one of a few greens, standing on ground at foot.
void Tree(const std::string& name, const eng::Vec3& foot, Json& out);
// A low solid ring of kerb stones round a centre, its top at top: round a pond or a fountain.
void Ring(const std::string& name, const eng::Vec3& centre, float radius, float top, const eng::Color& color, Json& out);
// A breakable bench facing the way given (degrees about up, 0 facing +z) from the street furniture's kind.
Json Bench(const std::string& name, const eng::Vec3& foot, float yawDegrees);

// Off-white road paint: in full sun it stays short of white.
inline const eng::Color kPaint(0.60f, 0.59f, 0.55f);
inline const eng::Color kPavement(0.40f, 0.40f, 0.39f);
// Above a building's roof: the slab and plant room on top, and an aerial's reach.
inline constexpr float kRoofPlant = 2.6f;
inline constexpr float kAerialReach = 14.0f;

}  // namespace brakk::tools::city
