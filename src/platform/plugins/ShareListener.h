// Callbacks of the social share service, delivered on the main thread.
#pragma once

#include <string>

namespace plugins {

class ShareListener {
public:
    virtual ~ShareListener() = default;

    virtual void onLoginResult(bool success, const std::string& message) = 0;
    virtual void onShareSucceeded(const std::string& postId) = 0;
    virtual void onShareFailed(const std::string& message) = 0;
    virtual void onShareCancelled() = 0;
};

} // namespace plugins
