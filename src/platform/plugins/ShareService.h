// Social sharing: log-in and the share dialog.
#pragma once

#include "platform/plugins/ShareRecord.h"

namespace plugins {

class ShareListener;

// Calls return at once; results arrive later through the listener, from update().
class ShareService {
public:
    virtual ~ShareService() = default;

    virtual void init() = 0;
    // Not owned; may be null.
    virtual void setListener(ShareListener* listener) = 0;
    virtual bool isLoggedIn() = 0;
    virtual void login() = 0;
    virtual void share(const ShareRecord& record) = 0;

    // Main-thread pump, called by the app every frame: delivers queued callbacks.
    virtual void update(float dt) { (void)dt; }
};

} // namespace plugins
