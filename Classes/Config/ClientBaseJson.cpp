#include "Classes/Config/ClientBaseJson.h"

#include "Classes/Config/ConfigFile.h"
#include "Classes/Config/ConfigValue.h"
#include "Classes/ShareFunction/AppState.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/SDK/WXApi.h"
#include "Platform/SDK/WeiboSDK.h"

namespace {

// The text of a member that is present and not empty.
bool presentText(const ns::Value& object, std::string_view key, std::string& text) {
    if (!object.contains(key)) return false;
    // text is overwritten even when the answer is false, so callers use it only after true.
    text = ConfigValue::text(object, key);
    return !text.empty();
}

}  // namespace

std::shared_ptr<ClientBaseProperty> ClientBaseJson::parserJson(const std::string& fileName,
                                                               const std::string& dir) {
    AppState& app = AppState::shared();
    ns::Value object = ConfigFile::readObject(fileName, dir);
    auto info = std::make_shared<ClientBaseProperty>();

    info->clientName = ConfigValue::text(object, "name");
    info->clientIcon = ConfigValue::text(object, "icon");
    info->bgType = ConfigValue::text(object, "bgType");
    info->bgColor = ConfigValue::text(object, "bgColor");
    info->bgPic = ConfigValue::text(object, "bgPic");
    // "0" stands in only for an absent key; a key that is present keeps its own text, even an
    // empty one.
    info->fullScreenFlag = object.contains("fullScreen") ? ConfigValue::text(object, "fullScreen") : "0";
    info->firstPageId = ConfigValue::linkPageId(object);
    // Needs firstPageId set just above: id 12 gives "page_12.json".
    info->firstPageXml = "page_" + info->firstPageId + ".json";
    info->userName = ConfigValue::text(object, "userName");
    info->makeTimeStr = ConfigValue::text(object, "newTime");
    info->version = ConfigValue::text(object, "version");
    info->product = ConfigValue::text(object, "haveProduct");
    info->info = ConfigValue::text(object, "haveInfo");
    info->tieba = ConfigValue::text(object, "haveTieba");

    // Only an app that names its bar colour sets the app-wide one: without it the module screens
    // show their bar picture, or a member centre's own colour.
    if (object.contains("style_userCenterNavBgColor")) {
        info->userCenterNavBgColor = ConfigValue::text(object, "style_userCenterNavBgColor");
        app.mcNavBgColor = info->userCenterNavBgColor;
    } else {
        // The default goes into the record only; app.mcNavBgColor keeps the value it had.
        info->userCenterNavBgColor = kDefaultUserCenterNavBgColor;
    }

    const ns::Value& copyright = object["copyright"];
    if (!copyright.isDictionary()) {
        app.copyrightDict = ns::UserDefaults::standardUserDefaults().objectForKey("copyrightDefaults");
        return info;
    }
    app.copyrightDict = copyright;
    std::string id;
    if (presentText(copyright, "qzoneAppID", id)) {
        app.qzoneAppID = id;
        // The delegate is weak and does not keep this parser alive. It is empty from the start
        // unless a shared_ptr owns the parser, so create it with make_shared.
        app.tencentOAuth = std::make_shared<TencentOAuth>(app.qzoneAppID, weak_from_this());
    }
    if (presentText(copyright, "weixinAppID", id)) {
        // The file's id lacks the prefix: 123 is stored as "wx123".
        app.weixinAppID = "wx" + id;
        // The block captures nothing and reads the id when it runs, so a later parse that comes
        // first decides which id is registered.
        ns::RunLoop::main().post([] { WXApi::registerApp(AppState::shared().weixinAppID); });
    }
    if (presentText(copyright, "sinaAppKey", id)) {
        app.sinaAppID = id;
        ns::RunLoop::main().post([] { WeiboSDK::registerApp(AppState::shared().sinaAppID); });
    }
    return info;
}
