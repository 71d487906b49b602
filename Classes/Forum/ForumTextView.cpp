#include "Classes/Forum/ForumTextView.h"

#include "Classes/Forum/ForumLook.h"
#include "Classes/Forum/TiebaReader.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

namespace {

constexpr double kDeleteSize = 20;

std::string replaced(std::string text, std::string_view from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

std::shared_ptr<ForumTextView> ForumTextView::create(double fontSize, const std::string& colourHex) {
    auto view = std::make_shared<ForumTextView>();
    view->setBackgroundColor(ui::Color::clear());
    view->label_ = ForumLook::makeLabel(fontSize, colourHex);
    view->label_->setUserInteractionEnabled(false);
    view->addSubview(view->label_);
    view->delete_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    if (auto image = ui::Image::imageNamed("icon_floor_more_delete_n.png")) {
        view->delete_->setImage(image);
    } else {
        view->delete_->setTitle("删除");
        view->delete_->titleLabel()->setFont(ui::Font::systemFont(12));
        view->delete_->setTitleColor(ForumLook::colour("2087fc"));
    }
    view->delete_->setHidden(true);
    view->delete_->setUserInteractionEnabled(false);
    view->addSubview(view->delete_);
    // One recogniser for the whole text: the touched place decides the run.
    std::weak_ptr<ForumTextView> weak = view;
    view->setUserInteractionEnabled(true);
    view->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer& tap) {
        auto me = weak.lock();
        if (!me || !me->onTouchEnd) return;
        const ui::Point at = tap.locationInView(me.get());
        const bool onDelete = !me->delete_->isHidden() && me->delete_->frame().contains(at);
        me->onTouchEnd(onDelete ? kDeleteRun : kPlainRun);
    }));
    return view;
}

double ForumTextView::setMarkup(const std::string& markup, double width) {
    // The reader strips members' own markers, so a delete marker here is the reader's: it ends the line.
    const std::string tail = "  " + std::string(TiebaReader::kDeleteMarker);
    std::string text = markup;
    const bool deletable =
        text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    if (deletable) text.erase(text.size() - tail.size());
    shown_ = replaced(text, TiebaReader::kHostMarker, "【楼主】");
    ForumLook::fitMultiline(label_, shown_, {0, 0, width, 0});
    double height = label_->frame().height();
    delete_->setHidden(!deletable);
    if (deletable) {
        delete_->setFrame({width - kDeleteSize - 4, height, kDeleteSize + 4, kDeleteSize});
        height += kDeleteSize;
    }
    setFrame({frame().x(), frame().y(), width, height});
    return height;
}
