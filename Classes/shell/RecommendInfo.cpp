#include "RecommendInfo.h"

RecommendInfo* RecommendInfo::create(RecommendInfoDelegate* delegate) {
    auto* info = new RecommendInfo(delegate);
    info->autorelease();
    return info;
}
