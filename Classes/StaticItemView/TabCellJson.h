#pragma once

#include <memory>
#include <vector>

#include "Classes/Config/TableListInfo.h"
#include "Classes/StaticItemView/TabCellInfo.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Geometry.h"

// Row layout of the first two table list variants: left picture, texts beside it, right picture.
// Only the frame's width is used.
class TabCellJson {
public:
    std::vector<std::shared_ptr<TabCellInfo>> parserTableListInfo(const TableListInfo& info,
                                                                  const ns::Array& rows,
                                                                  const ui::Rect& frame) const;
};

// Row layout of the third variant: the left picture across the top, the texts below it.
class TabCellJson3 {
public:
    std::vector<std::shared_ptr<TabCellInfo3>> parserTableListInfo(const TableListInfo& info,
                                                                   const ns::Array& rows,
                                                                   const ui::Rect& frame) const;
};
