#include "RecordPoster.h"

#include "MyMessage.h"

void RecordPoster::postRecord(const sMSG& record)
{
    receiver->postMessage(new MyMessage(MYMSG_RECORD, &record, sizeof record));
}
