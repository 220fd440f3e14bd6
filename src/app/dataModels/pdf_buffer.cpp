/*
 * Defines the tables and readers of a rendered document's byte buffer and its wrapper.
 */
#include "app/dataModels/pdf_buffer.h"

namespace ferrowin::models::pdf_buffer {

FERROWIN_RECORD_TABLE(PdfServerBuffer, FERROWIN_PDF_SERVER_BUFFER_FIELDS)
FERROWIN_RECORD_TABLE(PdfBuffer, FERROWIN_PDF_BUFFER_FIELDS)

}  // namespace ferrowin::models::pdf_buffer
