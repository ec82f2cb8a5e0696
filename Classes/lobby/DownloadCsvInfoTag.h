// What the remote promotion list says: on or off, the pictures' version
// stamp, and per promoted game its link and picture name.
#pragma once
#include <string>
#include <vector>

struct DownloadCsvInfoTag {
    int iPromFlag = 0;  // on when 1
    int iPromMd5 = 0;   // version stamp of the pictures
    int iPromIdx = 0;   // the promotion shown
    std::vector<std::string> vecPromUrl;        // items of the last "PromUrl" line
    std::vector<std::string> vecPromPicName;    // item 2 of every "PromUrl" line
    std::vector<std::string> vecPromTrackerId;  // item 1 of every "PromUrl" line
};
