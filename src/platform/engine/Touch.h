// One finger (or the mouse) on the screen, in design points.
#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    Touch(int id, Vec2 start) : id_(id), start_(start), previous_(start), location_(start) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 start_;
    Vec2 previous_;
    Vec2 location_;
};

// The event a touch handler receives; a handler may stop it reaching later listeners.
class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

} // namespace engine
