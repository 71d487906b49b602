// The rich-text labels with the deterministic measurer (16-point text: ASCII 8 points wide, other
// characters 16, lines 20 high with the ascender 16 and the descender -4, pictures 20 x 20): their
// heights, where lines break, what they draw in which colour and type, and the touch areas they record
// and report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Forum/InklineView.h"
#include "Classes/Forum/ReplyRichTextView.h"
#include "Classes/Forum/TiebaReader.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace {

// Keeps what a label draws.
class RecordingCanvas : public ui::Canvas {
public:
    struct Text {
        std::string text;
        ui::Rect rect;
        ui::Font font;
        ui::Color color;
    };
    std::vector<Text> texts;
    std::vector<ui::Rect> images;

    void fillRect(const ui::Rect&, const ui::Color&, double) override {}
    void strokeRect(const ui::Rect&, const ui::Color&, double, double) override {}
    void fillEllipse(const ui::Rect&, const ui::Color&) override {}
    void drawLine(ui::Point, ui::Point, const ui::Color&, double) override {}
    void drawImage(const ui::Image&, const ui::Rect& r, double) override { images.push_back(r); }
    void drawText(std::string_view text, const ui::Rect& r, const ui::Font& font, const ui::Color& color,
                  ui::TextAlignment, ui::LineBreakMode, int, const ui::ParagraphStyle&) override {
        texts.push_back({std::string(text), r, font, color});
    }
    void save() override {}
    void restore() override {}
    void clip(const ui::Rect&) override {}
};

struct Reports : InklineViewDelegate, ReplyRichTextViewDelegate {
    std::vector<int> began, ended;
    void inklineViewTouchBeginRun(InklineView&, const std::shared_ptr<InklineBaseRun>& run) override {
        began.push_back(run->type);
    }
    void inklineViewTouchEndRun(InklineView&, const std::shared_ptr<InklineBaseRun>& run) override {
        ended.push_back(run->type);
    }
    void replyRichTextViewTouchBeginRun(ReplyRichTextView&,
                                        const std::shared_ptr<InklineBaseRun>& run) override {
        began.push_back(run->type);
    }
    void replyRichTextViewTouchEndRun(ReplyRichTextView&,
                                      const std::shared_ptr<InklineBaseRun>& run) override {
        ended.push_back(run->type);
    }
};

const auto kEmotes =
    std::make_shared<const TiebaEmoteTable>(TiebaEmoteTable{{"image_editoricon1", "#(呵呵)"}});

class InklineLabelTest : public testing::Test {
protected:
    void SetUp() override { ui::TextMeasurer::install(std::make_shared<ui::FixedTextMeasurer>()); }

    template <class Label>
    std::shared_ptr<Label> label(const std::string& text, double width, float spacing = 1.5f) {
        auto view = Label::create({0, 0, width, 0}, kEmotes);
        view->setFont(ui::Font::systemFont(16));
        view->setTextColor(PublicMethod::getColor("313233", 1));
        view->lineSpacing = spacing;
        view->setText(text);
        view->setFrame({0, 0, width, view->getLabelRealHeight()});
        return view;
    }
    // Draws the label; the texts drawn in order.
    RecordingCanvas draw(InklineLabel& view) {
        RecordingCanvas canvas;
        view.draw(canvas);
        return canvas;
    }
};

TEST_F(InklineLabelTest, HeightIsLinesTimesTheLineHeightPlusTheSpacingBetweenThem) {
    struct Case {
        std::string text;
        double width;
        float spacing;
        double height;
    } cases[] = {
        {"", 100, 1.5f, 0},
        {"abc", 100, 1.5f, 20},
        {"abcdefghijklm", 100, 1.5f, 41.5},  // 104 points: two lines
        {"我我我我我我我我我我我我我我我我我", 100, 8, 3 * 20 + 2 * 8},
        {"a\nb", 100, 1.5f, 41.5},
        {"abcdefghijkl#(呵呵)", 100, 1.5f, 41.5},  // the emote does not fit the first line
        {"abcdefghij#(呵呵)", 100, 1.5f, 20},      // 80 + 20: it does
        {"我我我", 10, 1.5f, 3 * 20 + 2 * 1.5},    // each character wider than the label: one a line
        {"#(呵呵)#(呵呵)", 10, 0, 40},
    };
    for (const Case& c : cases) {
        auto view = label<InklineView>(c.text, c.width, c.spacing);
        EXPECT_DOUBLE_EQ(view->getLabelRealHeight(), c.height) << c.text;
    }
}

TEST_F(InklineLabelTest, LinesBreakAtBlanksAndBesideIdeographsAndEveryLineAdvances) {
    struct Case {
        std::string text;
        double width;
        std::vector<std::string> lines;
    } cases[] = {
        {"abc defg hij", 72, {"abc defg ", "hij"}},
        {"abcdefghijk", 40, {"abcde", "fghij", "k"}},  // no blank: between characters
        {"ab我们", 40, {"ab我", "们"}},
        {"我我", 10, {"我", "我"}},  // a character wider than the line still gets a line of its own
    };
    for (const Case& c : cases) {
        auto view = label<InklineView>(c.text, c.width);
        std::vector<std::string> lines;
        double lastTop = -1;
        for (const auto& t : draw(*view).texts) {
            if (t.rect.y() != lastTop) lines.emplace_back();
            lines.back() += t.text;
            lastTop = t.rect.y();
        }
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST_F(InklineLabelTest, ReplyLinesColourTheNameAndSetTheTimeSmallAndGreyBeforeTheDeletePicture) {
    for (const bool own : {false, true}) {
        auto view = label<ReplyRichTextView>("", 400);
        view->name = "阿林";
        view->time = "10:00";
        view->setText(TiebaReader::replyLine("阿林", "好茶", "10:00", false, own));
        view->setFrame({0, 0, 400, view->getLabelRealHeight()});
        const auto texts = draw(*view).texts;
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[0].text, "阿林");
        EXPECT_EQ(texts[0].color, PublicMethod::getColor("3668b2", 1));
        EXPECT_EQ(texts[1].text, "：好茶  ");
        EXPECT_EQ(texts[1].color, PublicMethod::getColor("313233", 1));
        EXPECT_EQ(texts[2].text, "10:00");
        EXPECT_EQ(texts[2].font, ui::Font::systemFont(12));
        EXPECT_EQ(texts[2].color, PublicMethod::getColor("abaeb2", 1));
        // Text stands on one baseline: the 12-point time's top is 4 points lower than the 16-point text.
        EXPECT_DOUBLE_EQ(texts[2].rect.y() - texts[1].rect.y(), 4);
        if (own) {
            ASSERT_EQ(texts.size(), 4u) << "the two blanks before the delete picture";
            EXPECT_EQ(texts[3].text, "  ");
            EXPECT_EQ(texts[3].color, PublicMethod::getColor("313233", 1));
        } else {
            EXPECT_EQ(texts.size(), 3u);
        }
    }
}

TEST_F(InklineLabelTest, NameAndTimeLongerThanTheTextAreCutToIt) {
    auto view = label<ReplyRichTextView>("", 400);
    view->name = "一个很长很长的名字";
    view->time = "很长很长的时间很长很长的时间";
    view->setText("短#(删除)");
    view->setFrame({0, 0, 400, view->getLabelRealHeight()});
    const auto texts = draw(*view).texts;
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "短");
}

TEST_F(InklineLabelTest, PicturesAreSetOnTheBaselineAndAPictureThatDoesNotFitMovesToTheNextLine) {
    // Eleven letters (88 points) and the delete picture (20) in 100 points: the picture opens line 2.
    auto view = label<InklineView>("abcdefghijk#(删除)", 100);
    ASSERT_DOUBLE_EQ(view->frame().height(), 41.5);
    draw(*view);
    ASSERT_EQ(view->richTextRunRectDic().size(), 1u);
    // Second baseline: 41.5 - 16 - (20 + 1.5) = 4 from the bottom; the picture reaches 4 below it.
    const auto& [area, run] = view->richTextRunRectDic()[0];
    EXPECT_EQ(run->type, InklineBaseRun::kDeleteRun);
    EXPECT_DOUBLE_EQ(area.x(), 0);
    EXPECT_DOUBLE_EQ(area.y(), 0);
    EXPECT_DOUBLE_EQ(area.width(), 20);
    EXPECT_DOUBLE_EQ(area.height(), 20);
}

TEST_F(InklineLabelTest, OnlyTheDeletePictureAnswersTouchesAndTheReplyLineDoublesItsArea) {
    // "ab" (16) then host (20), "c" (8), emote (20) and the delete picture at x 64, one line of 20:
    // the delete box is (64, 0, 20, 20) from the bottom-left; the reply label's area (64, 0, 40, 40).
    const std::string text = "ab#(楼主)c#(呵呵)#(删除)";
    struct Case {
        ui::Point touch;  // in the label, from the top-left
        int inkline;      // end report of an InklineView
        int reply;        // end report of a ReplyRichTextView
    } cases[] = {
        {{70, 10}, 2, 2},   // on the picture
        {{90, 10}, 0, 2},   // to the right of it, inside the doubled area
        {{70, -10}, 0, 2},  // above it
        {{20, 10}, 0, 0},   // on the host badge
        {{50, 10}, 0, 0},   // on the emote
        {{2, 2}, 0, 0},
    };
    for (const Case& c : cases) {
        auto reports = std::make_shared<Reports>();
        auto inkline = label<InklineView>(text, 300);
        auto reply = label<ReplyRichTextView>(text, 300);
        inkline->delegate = reports;
        reply->delegate = reports;
        draw(*inkline);
        draw(*reply);
        inkline->touchesBegan(c.touch);
        inkline->touchesEnded(c.touch);
        reply->touchesBegan(c.touch);
        reply->touchesEnded(c.touch);
        const std::vector<int> ended = {c.inkline, c.reply};
        EXPECT_EQ(reports->ended, ended) << c.touch.x << "," << c.touch.y;
        std::vector<int> began;
        for (int kind : ended)
            if (kind == InklineBaseRun::kDeleteRun) began.push_back(kind);
        EXPECT_EQ(reports->began, began) << c.touch.x << "," << c.touch.y;
    }
}

TEST_F(InklineLabelTest, TouchAreasExistOnlyAfterDrawingAndNoDelegateHearsNothing) {
    auto reports = std::make_shared<Reports>();
    auto view = label<ReplyRichTextView>("a#(删除)", 300);
    view->delegate = reports;
    view->touchesEnded({10, 10});
    draw(*view);
    EXPECT_EQ(view->richTextRunRectDic().size(), 1u);
    view->touchesEnded({10, 10});
    view->getLabelRealHeight();  // a height request starts over: no areas until the next drawing
    EXPECT_TRUE(view->richTextRunRectDic().empty());
    view->touchesEnded({10, 10});
    EXPECT_EQ(reports->ended, (std::vector<int>{0, 2, 0}));

    view->delegate.reset();
    draw(*view);
    view->touchesEnded({10, 10});
    EXPECT_EQ(reports->ended.size(), 3u);
}

TEST_F(InklineLabelTest, EveryRunCarriesTheLabelsTagAndFontAndIsRebuiltFromTheText) {
    auto view = label<InklineView>("#(呵呵)x#(楼主)", 300);
    view->setTag(42);
    view->getLabelRealHeight();
    ASSERT_EQ(view->richTextRunsArray().size(), 2u);
    for (const auto& run : view->richTextRunsArray()) {
        EXPECT_EQ(run->tag, 42);
        EXPECT_EQ(run->originalFont, ui::Font::systemFont(16));
    }
    EXPECT_EQ(view->textAnalyzed(), "\xEF\xBF\xBCx\xEF\xBF\xBC");
    view->setText("plain");
    view->getLabelRealHeight();
    EXPECT_TRUE(view->richTextRunsArray().empty());
    EXPECT_EQ(view->textAnalyzed(), "plain");
}

}  // namespace
