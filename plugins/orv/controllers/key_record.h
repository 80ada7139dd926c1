// The scene controllers' key records: the kit's little-endian record, sized for the longest fixed part of
// a key.
#pragma once

#include "kit/le_record.h"

using KeyRecordWriterC = LeRecordWriterT<64>;
using KeyRecordReaderC = LeRecordReaderC;
