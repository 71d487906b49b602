// Feeds arbitrary bytes to every configuration parser: as each kind of file (base, page, top bar,
// tab bar, App Store and Weibo share pages) and, when the bytes are a JSON object, as each kind of
// page item and function page object.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Classes/Config/AudioItemInfoJson.h"
#include "Classes/Config/BottomTabbarInfoJson.h"
#include "Classes/Config/ButtonItemInfoJson.h"
#include "Classes/Config/ClientBaseJson.h"
#include "Classes/Config/DropMenuViewInfoJson.h"
#include "Classes/Config/DynamicCommitJson.h"
#include "Classes/Config/DynamicInfoListInfoJson.h"
#include "Classes/Config/DynamicProductListInfoJson.h"
#include "Classes/Config/DynamicRSSInfoJson.h"
#include "Classes/Config/FunAppStoreJson.h"
#include "Classes/Config/FunMapNavigationJson.h"
#include "Classes/Config/FunPageSMSJson.h"
#include "Classes/Config/FunPageTelJson.h"
#include "Classes/Config/FunShareWeiBoJson.h"
#include "Classes/Config/FunVideoInfoJson.h"
#include "Classes/Config/GroupTableViewInfoJson.h"
#include "Classes/Config/ImageViewItemInfoJson.h"
#include "Classes/Config/LumoraPageInfoJson.h"
#include "Classes/Config/MapProViewInfoJson.h"
#include "Classes/Config/MapViewInfoJson.h"
#include "Classes/Config/MemberCenterInfoJson.h"
#include "Classes/Config/MoreTextInfoJson.h"
#include "Classes/Config/NineViewInfoJson.h"
#include "Classes/Config/PicAnimationItemInfoJson.h"
#include "Classes/Config/PicGalleryItemInfoJson.h"
#include "Classes/Config/PicTextViewInfoJson.h"
#include "Classes/Config/RoundMenuViewInfoJson.h"
#include "Classes/Config/SearchBarInfoJson.h"
#include "Classes/Config/TabCellJson.h"
#include "Classes/Config/TabCellJson3.h"
#include "Classes/Config/TableListInfoJson.h"
#include "Classes/Config/TextViewItemInfoJson.h"
#include "Classes/Config/TiebaInfoJson.h"
#include "Classes/Config/TopNavigationInfoJson.h"
#include "Classes/Config/VideoItemInfoJson.h"
#include "Classes/Config/View360InfoJson.h"
#include "Classes/Config/View720ItemInfoJson.h"
#include "Classes/Config/WebViewInfoJson.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ZRJSON.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/SDK/TencentOAuth.h"
#include "Platform/SDK/WXApi.h"
#include "Platform/SDK/WeiboSDK.h"

namespace {

// Set once by LLVMFuzzerInitialize before the first input, then only read. It has no trailing
// slash, so the path for fopen is joined with "/".
std::string gDir;
// One fixed name for all inputs: each run overwrites the file of the run before, so the directory
// does not fill up.
const char* const kFile = "fuzz.json";

// Expects the input to be on disk already. Each parser is a temporary and its result is dropped,
// so a run fails only by crashing, hanging or a sanitizer report.
void fileParsers(const std::string& dir) {
    ClientBaseJson().parserJson(kFile, dir);
    LumoraPageInfoJson().parserJson(kFile, dir);
    TopNavigationInfoJson().parserJson(kFile, dir);
    BottomTabbarInfoJson().parserJson(kFile, dir);
    FunAppStoreJson().parserJson(kFile, dir);
    FunShareWeiBoJson().parserJson(kFile, dir);
}

// Despite the parameter's name, the value can be of any JSON kind: the elements of an "item" array
// come here unfiltered, so {"item":[7,null]} passes 7 and then null. Every parser called here has
// to cope with that.
void objectParsers(const ns::Value& object, const std::string& dir) {
    ButtonItemInfoJson().parserJson(object, dir);
    ImageViewItemInfoJson().parserJson(object, dir);
    TextViewItemInfoJson().parserJson(object, dir);
    VideoItemInfoJson().parserJson(object, dir);
    AudioItemInfoJson().parserJson(object, dir);
    // The one result that is used further: both cell parsers lay out rows from this same list, and
    // only when the parser found an item array.
    if (auto list = TableListInfoJson().parserJson(object); list->itemArray) {
        TabCellJson().parserTableListInfo(*list, *list->itemArray, ui::Rect(0, 0, 320, 400));
        TabCellJson3().parserTableListInfo(*list, *list->itemArray, ui::Rect(0, 0, 320, 400));
    }
    FunPageSMSJson().parserJson(object, dir);
    FunPageTelJson().parserJson(object, dir);
    FunMapNavigationJson().parserJson(object, dir);
    FunVideoInfoJson().parserJson(object, dir);
    NineViewInfoJson().parserJson(object);
    GroupTableViewInfoJson().parserJson(object);
    PicGalleryItemInfoJson().parserJson(object, dir);
    PicAnimationItemInfoJson().parserJson(object, dir);
    // The map parser gets both the nested value and the whole object: for {"item":{"a":1}} it
    // reads {"a":1} first, then the outer object.
    MapViewInfoJson().parserJson(object["item"]);
    MapViewInfoJson().parserJson(object);
    MapProViewInfoJson().parserJson(object);
    WebViewInfoJson().parserJson(object);
    MoreTextInfoJson().parserJson(object);
    PicTextViewInfoJson().parserJson(object);
    View360InfoJson().parserJson(object);
    View720ItemInfoJson().parserJson(object, dir);
    SearchBarInfoJson().parserJson(object);
    MemberCenterInfoJson().parserJson(object);
    TiebaInfoJson().parserJson(object);
    DropMenuViewInfoJson().parserJson(object);
    RoundMenuViewInfoJson().parserJson(object);
    DynamicInfoListInfoJson().parserJson(object);
    DynamicProductListInfoJson().parserJson(object);
    DynamicRSSInfoJson().parserJson(object);
    DynamicCommitJson().parserJson(object);
}

}  // namespace

// libFuzzer calls this once per process, so the directory, the clock and the resources path set
// here are shared by all runs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // mkdtemp writes the directory's real name over the six X, so this must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/lumora-fuzz-config-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    gDir = pattern;
    // Done before the first input, so that the loop already has this clock when a parser queues
    // work on it.
    ns::RunLoop::main().reset(std::make_shared<ns::ManualClock>());
    // Table rows load their pictures from here (the fuzzed file itself included).
    AppState::shared().clientResourcesDir = gDir;
    return 0;
}

// The same bytes take two routes: through the file for the parsers that load by name, and through
// memory for those that take a parsed value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // "wb" truncates, so a short input keeps no tail of a longer one before it. The file is
    // closed, and so flushed, before the parsers open it.
    if (FILE* f = std::fopen((gDir + "/" + kFile).c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    fileParsers(gDir);

    // Bytes that ZRJSON cannot read give an empty optional, and the run then covers the file
    // parsers only.
    if (auto object = ZRJSON().objectWithString(bytes)) {
        objectParsers(*object, gDir);
        // Anything but an array is replaced by an empty one, so the loop does nothing. Only one
        // level is walked: {"item":[{},{}]} makes three calls of objectParsers in all, one for the
        // root and two for the elements.
        for (const ns::Value& item : (*object)["item"].isArray() ? (*object)["item"].array() : ns::Array{})
            objectParsers(item, gDir);
    }

    // The base file queues SDK registrations; run them and forget what the stand-ins recorded.
    ns::RunLoop::main().drain();
    // These lists outlive the run, so they are emptied after the drain that can still add to them.
    // Cleared earlier, they would carry this input's entries into the next run.
    WXApi::registrations().clear();
    WeiboSDK::registrations().clear();
    TencentOAuth::creations().clear();
    return 0;
}
