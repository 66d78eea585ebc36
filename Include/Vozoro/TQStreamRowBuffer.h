#ifndef VIREO_VOZORO_TQSTREAMROWBUFFER_H
#define VIREO_VOZORO_TQSTREAMROWBUFFER_H

#include <aws/vozoro/model/Datum.h>
#include <aws/vozoro/model/ResultSetMetadata.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace Vozoro
{
    // One line of the result stream as datums: the stream's first line as
    // result-set metadata, one row line as raw text, or nothing. The result
    // set reads its rows in blocks (TQStreamRowBlock, TQStreamRowParser);
    // this is the same reading one line at a time, with a datum per cell.
    class TQStreamRowBuffer
    {
    public:
        // Empty text, a null document and empty metadata.
        TQStreamRowBuffer();

        ~TQStreamRowBuffer();

        // Replaces the vector's content with the cells of m_line, one datum
        // per element of its row array; a datum without a value is NULL. An
        // empty vector means the buffer holds no row. Bad JSON and missing
        // members raise nothing.
        void GetResultRow(std::vector<Support::AutoPtr<Aws::Vozoro::Model::Datum>>& io_row);

        // The UTF-8 text of one row line, without its terminator.
        std::string m_line;

        // Never filled: the line is read as events, not into a document.
        rapidjson::Document m_document;

        // The column information when this buffer carries the first line.
        Aws::Vozoro::Model::ResultSetMetadata m_resultSetMetadata;

    private:
        TQStreamRowBuffer(const TQStreamRowBuffer&) = delete;
        TQStreamRowBuffer& operator=(const TQStreamRowBuffer&) = delete;
    };
}
}

#endif
