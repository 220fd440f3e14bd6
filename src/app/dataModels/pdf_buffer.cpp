#include "app/dataModels/pdf_buffer.h"

namespace ferrowin::models::pdf_buffer {

FERROWIN_RECORD_TABLE(PdfServerBuffer, FERROWIN_PDF_SERVER_BUFFER_FIELDS)
FERROWIN_RECORD_TABLE(PdfBuffer, FERROWIN_PDF_BUFFER_FIELDS)

PdfBuffer pdfBufferFromJson(std::string_view json)
{
    return kit::objectFromJson<PdfBuffer>(json);
}

PdfBuffer pdfBufferFromJson(simdjson::dom::element data)
{
    return PdfBuffer::fromJson(data);
}

}  // namespace ferrowin::models::pdf_buffer
