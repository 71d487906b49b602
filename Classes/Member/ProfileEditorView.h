#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/ShareFunction/IOS7ViewController.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/TextFieldDelegate.h"

// What the four editors of the member's account share: the member top bar with a title, a way
// back and a save button, the body view under the bar, the busy indicator, and the save: one
// member.ws call with the app id, the member id and the new value, a toast at the top, and on
// success the change mirrored into the member session.
class ProfileEditorView : public IOS7ViewController, public ui::TextFieldDelegate {
public:
    // The save button: checks the input and sends it.
    virtual void doneBtn() = 0;
    virtual void backBtn();
    bool textFieldShouldReturn(ui::TextField& field) override;

    const std::shared_ptr<ui::View>& moveView() const { return moveView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& dicView() const { return dicView_; }

    // Writes one key of the member session record.
    static void writeSession(const std::string& key, const std::string& value);

protected:
    struct Save {
        std::string method;   // of member.ws
        std::string success;  // the editor's own texts
        std::string failure;
    };
    // The frame of the screen: background, top bar with the title, the back button (when there is
    // one) and the save button (a text, or a picture when the text is empty), the body and the busy
    // indicator.
    void buildFrame(const std::string& title, const ui::Color& background, bool backButton,
                    const std::string& saveText, const std::string& savePicture);
    // The request with appId and id, then the given keys in their order.
    static ns::Value request(std::initializer_list<std::pair<std::string, std::string>> values);
    // Starts the busy indicator and the call; nothing while a save is on its way.
    void send(const Save& save, const ns::Value& request);
    // Main thread, after the success toast: what the editor changes on the device, then closes.
    virtual void saved(const ns::Value& request) = 0;

    std::shared_ptr<ui::View> moveView_;
    std::shared_ptr<ui::ActivityIndicatorView> dicView_;

private:
    void finish(const Save& save, const ns::Value& request, const std::optional<ns::Value>& reply);

    bool sending_ = false;
};
