/*
 * Gives each Object its own life token and an id drawn from an atomic counter.
 */
#include "engine/core/object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextId{1};
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(nextId.fetch_add(1)) {}

Object::~Object() = default;

}  // namespace engine
