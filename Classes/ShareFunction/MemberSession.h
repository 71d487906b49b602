#pragma once

// The member session: one record of texts in the saved settings, mirrored in the application
// delegate's userId, userName and headFace. One session serves every built app opened in the client.
class MemberSession {
public:
    static constexpr const char* kDefaultsKey = "userInfoDefaults";

    // Signs the member out: the record is removed (and written at once), the delegate's mirror is
    // cleared and the cached head picture "headFace" of the client resource directory is deleted.
    static void end();
    // At start-up: the delegate's mirror from the saved record.
    static void restore();
};
