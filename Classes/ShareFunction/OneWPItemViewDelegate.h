#pragma once

class OneWPItemView;

// Told of taps on a gallery picture and of pictures arriving in it.
class OneWPItemViewDelegate {
public:
    virtual ~OneWPItemViewDelegate() = default;
    // A touch on the picture ended.
    virtual void oneWPItemViewtouchesEnded(OneWPItemView& view) {}
    // A picture was set.
    virtual void oneWPItemViewSetImage(OneWPItemView& view) {}
};
