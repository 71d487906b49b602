/*
 * Reads the files that draw one page in a fixed order: the page file first, because it names the
 * bars, then the bar files it asks for. The local readFile sorts a file into Missing, Unusable or
 * Read. PageFiles::read stores the records only after no file has turned out Unusable, so a result
 * in any other state than Read holds null pointers.
 */
#include "Classes/Config/PageFiles.h"

#include "Classes/Config/BottomTabbarInfoJson.h"
#include "Classes/Config/ConfigFile.h"
#include "Classes/Config/LumoraPageInfoJson.h"
#include "Classes/Config/TopNavigationInfoJson.h"
#include "Classes/ShareFunction/PlainName.h"
#include "Platform/Foundation/FileManager.h"

namespace {

using State = PageFiles::State;

// Reads one file into object, which keeps the empty object unless the file is Read.
State readFile(const std::string& fileName, const std::string& dir, ns::Value& object) {
    // A name that join refuses counts as Missing, the same as a file that is not there.
    auto path = PlainName::join(dir, fileName);
    if (!path || !ns::FileManager::fileExists(*path)) return State::Missing;
    auto read = ConfigFile::read(fileName, dir);
    if (!read || !ConfigFile::hasPageShape(*read)) return State::Unusable;
    object = std::move(*read);
    return State::Read;
}

}  // namespace

PageFiles PageFiles::read(const std::string& fileName, const std::string& dir) {
    PageFiles files;
    ns::Value page{ns::Dictionary{}}, top{ns::Dictionary{}}, bottom{ns::Dictionary{}};
    files.state = readFile(fileName, dir, page);
    if (files.state != State::Read) return files;

    auto info = LumoraPageInfoJson().parserJson(page);
    // A tNavID of "7" gives "head_7.json". With an empty id the name would be "head_.json", so the
    // ids are tested separately below.
    const std::string head = "head_" + info->tNavID + ".json", foot = "foot_" + info->bNavID + ".json";
    const bool wantsTop = info->tFlag == "1" && !info->tNavID.empty() && PlainName::isPlain(head);
    const bool wantsBottom = info->bFlag == "1" && !info->bNavID.empty() && PlainName::isPlain(foot);
    // Only Unusable stops the page; a Missing bar passes with its object still the empty
    // dictionary. When the top bar fails, the tab bar file is not read.
    if ((wantsTop && readFile(head, dir, top) == State::Unusable) ||
        (wantsBottom && readFile(foot, dir, bottom) == State::Unusable)) {
        files.state = State::Unusable;
        return files;
    }
    files.page = info;
    if (wantsTop) files.top = TopNavigationInfoJson().parserJson(top);
    if (wantsBottom) files.bottom = BottomTabbarInfoJson().parserJson(bottom);
    return files;
}
