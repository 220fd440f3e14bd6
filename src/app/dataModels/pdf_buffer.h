#pragma once

#include "app/dataModels/record_kit.h"

namespace ferrowin::models::pdf_buffer {

// clang-format off
#define FERROWIN_PDF_SERVER_BUFFER_FIELDS(F)      \
    F(type, "type", kind::Text)                   \
    F(data, "data", kind::Bytes)

#define FERROWIN_PDF_BUFFER_FIELDS(F)             \
    F(pdfServerBuffer, "pdfServerBuffer", kind::Nested<PdfServerBuffer>)
// clang-format on

// A document rendered by the server: its bytes in order. A value outside 0-255 is
// refused rather than cut down to a byte, so a damaged answer never becomes a file.
class PdfServerBuffer final : public Record {
    FERROWIN_RECORD(PdfServerBuffer, FERROWIN_PDF_SERVER_BUFFER_FIELDS)
};

class PdfBuffer final : public Record {
    FERROWIN_RECORD(PdfBuffer, FERROWIN_PDF_BUFFER_FIELDS)
};

inline constexpr kit::ObjectConverter<PdfBuffer> pdfBufferFromJson{};

}  // namespace ferrowin::models::pdf_buffer
