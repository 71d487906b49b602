#include "Classes/Shell/PassWordView.h"

// Going back one level is the root controller's; until it is wired in, the back button only puts
// the number pad away.
void PassWordView::backBtn(ui::Control&) {
    textView_->resignFirstResponder();
}
