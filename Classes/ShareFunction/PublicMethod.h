#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Color.h"

// Class operations shared by the member, product, shop and forum screens. No state of its own: it
// reads the client resource directory, the member session mirror and the waiting view from the
// application delegate.
class PublicMethod {
public:
    // "刚刚", "%zd分钟前", "%zd小时前", "%zd天前" or "%zd年前" by the whole minutes from date to
    // now; the empty text for a date a minute or more in the future.
    static std::string getShowTime(ns::Date date);

    // The array kept as a property list in the named file of the client resource directory;
    // nothing when there is no such file or it holds no array.
    static std::optional<ns::Array> readClientDocumentsFile(const std::string& fileName);
    // Writes it atomically; a failure is ignored.
    static void writeClientDocumentsFile(const ns::Array& array, const std::string& fileName);

    // The colour of a hex text with the alpha, by the system's one colour rule.
    static ui::Color getColor(std::string_view text, double alpha);

    // Total size in megabytes of the files in the folder and its sub-folders; 0 for a missing folder.
    static float fileSizeForDir(const std::string& path);

    // Stores the member session record built from a sign-in or registration reply and mirrors it
    // in the application delegate. A reply without a member id signs nobody in: nothing is stored
    // and the answer is false.
    static bool saveUserLoginInfo(const ns::Value& reply);
};
