// The one-line JSON picture of the whole state that the automation interface prints.
#pragma once

#include <nlohmann/json.hpp>

class StateDump {
public:
    // Everything that exists now, plus the outward effects recorded since the previous call.
    static nlohmann::json build();
};
