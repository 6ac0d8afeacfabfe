// Inside the session file's reader: how one record came out.
#pragma once
#include <cstdint>

#include "app/judge/series_digit.h"
#include "app/session/session_fields.h"
#include "app/session/session_format.h"

enum RecordRead : int32_t { RECORD_READ, RECORD_DAMAGED, RECORD_TOO_MANY_EDGES };

// A digit record's fields into the digit as measured and its place in the session; number: its number in the file.
RecordRead read_digit_record(const Field* fields, int32_t count, SessionDigit* out, int32_t* number);
