/*
 * Lets a model be written as a plain list of parts. Each helper fixes the shape and passes the
 * turn before the colour, as ModelPart orders its fields, while callers give the colour first so
 * that the turn can be left out. Repeat extends such a list with moved copies.
 */
#pragma once
#include "art/meshes/ModelParts.h"

// Short forms for writing models part by part: centre, size, colour and an optional turn in degrees.
namespace sky::art::parts {

inline ModelPart Box(Vector3 c, Vector3 s, std::uint32_t colour, Vector3 euler = Vector3(0)) {
  return {PartShape::Box, c, s, euler, colour};
}
inline ModelPart Cyl(Vector3 c, Vector3 s, std::uint32_t colour, Vector3 euler = Vector3(0)) {
  return {PartShape::Cylinder, c, s, euler, colour};
}
inline ModelPart Oct(Vector3 c, Vector3 s, std::uint32_t colour, Vector3 euler = Vector3(0)) {
  return {PartShape::Octagon, c, s, euler, colour};
}
inline ModelPart Cone(Vector3 c, Vector3 s, std::uint32_t colour, Vector3 euler = Vector3(0)) {
  return {PartShape::Cone, c, s, euler, colour};
}
inline ModelPart Pyr(Vector3 c, Vector3 s, std::uint32_t colour, Vector3 euler = Vector3(0)) {
  return {PartShape::Pyramid, c, s, euler, colour};
}
inline ModelPart Ball(Vector3 c, Vector3 s, std::uint32_t colour, Vector3 euler = Vector3(0)) {
  return {PartShape::Sphere, c, s, euler, colour};
}
inline ModelPart Torus(Vector3 c, Vector3 s, std::uint32_t colour, Vector3 euler = Vector3(0)) {
  return {PartShape::Torus, c, s, euler, colour};
}
inline ModelPart Ring(Vector3 c, Vector3 s, std::uint32_t colour, Vector3 euler = Vector3(0)) {
  return {PartShape::Ring, c, s, euler, colour};
}

// A part set down in several places.
inline void Repeat(ModelParts& into, const ModelPart& part, std::initializer_list<Vector3> offsets) {
  // Offsets add to the part's own centre: height 0.44 with offset (-0.86, 0, 0) gives (-0.86,
  // 0.44, 0). The part itself is not added without a zero offset, and it must not be an element of
  // `into`, whose storage push_back may move.
  for (Vector3 offset : offsets) {
    ModelPart copy = part;
    copy.centre += offset;
    into.push_back(copy);
  }
}

}  // namespace sky::art::parts
