/*
 * Shows the operator a single information message that the change was not saved.
 */
#include "tellchangedmeanwhile.h"

#include "messages.h"

void tellChangedMeanwhile() {
    Messages::information("这条记录已被其他操作员修改，本次修改未保存！请查看刷新后的内容。");
}
