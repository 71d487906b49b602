#pragma once

#include <string>

// One row of a download table (TBL_BOOK, TBL_MOVIE, TBL_MUSIC); column 0, the row id, is not read.
// A NULL column leaves its text empty (or value at 0).
struct SimplePageDownLoadCell {
    std::string templateId;
    std::string pageId;
    std::string contentID;
    std::string head;
    std::string subhead;
    std::string contentStr;
    std::string time;
    std::string pic;
    std::string downUrl;
    std::string path;
    std::string status;
    float value = 0;
    std::string listTemplateId;
    std::string listPageId;
    std::string readTemplateId;
    std::string readPageId;
    std::string firstId;
};
