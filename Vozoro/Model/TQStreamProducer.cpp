#include "Vozoro/TQStreamProducer.h"

#include <exception>
#include <istream>
#include <memory>
#include <string>

#include <rapidjson/pointer.h>

#include "Support/ILogger.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/TQQueryExecutor.h"
#include "Vozoro/TQResultSetBuffer.h"
#include "Vozoro/TQStreamRowBuffer.h"

using namespace Vireo::Support;
namespace Model = Aws::Vozoro::Model;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* PRODUCER_CLASS = "TQStreamProducer";
        // How long one wait for room lasts before the stop is checked again.
        constexpr vireo_uint32 ENQUEUE_SLICE_MS = 50;
        constexpr unsigned LINE_PARSE_FLAGS = rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag;

        // The member in lower camel case, else in PascalCase.
        const rapidjson::Value* Member(const rapidjson::Value& in_object, const char* in_lower, const char* in_upper)
        {
            rapidjson::Value::ConstMemberIterator it = in_object.FindMember(in_lower);
            if (it == in_object.MemberEnd())
            {
                it = in_object.FindMember(in_upper);
                if (it == in_object.MemberEnd())
                {
                    return nullptr;
                }
            }
            return &it->value;
        }

        bool StringMember(const rapidjson::Value& in_object, const char* in_lower, const char* in_upper,
                          Aws::String& out_value)
        {
            const rapidjson::Value* value = Member(in_object, in_lower, in_upper);
            if ((nullptr == value) || !value->IsString())
            {
                return false;
            }
            out_value.assign(value->GetString(), value->GetStringLength());
            return true;
        }

        bool IntMember(const rapidjson::Value& in_object, const char* in_lower, const char* in_upper, int& out_value)
        {
            const rapidjson::Value* value = Member(in_object, in_lower, in_upper);
            if ((nullptr == value) || !value->IsInt())
            {
                return false;
            }
            out_value = value->GetInt();
            return true;
        }

        Model::ColumnInfo ParseColumn(const rapidjson::Value& in_column)
        {
            Model::ColumnInfo column;
            Aws::String text;
            int number = 0;
            if (StringMember(in_column, "catalogName", "CatalogName", text))
            {
                column.SetCatalogName(text);
            }
            if (StringMember(in_column, "schemaName", "SchemaName", text))
            {
                column.SetSchemaName(text);
            }
            if (StringMember(in_column, "tableName", "TableName", text))
            {
                column.SetTableName(text);
            }
            if (StringMember(in_column, "name", "Name", text))
            {
                column.SetName(text);
            }
            if (StringMember(in_column, "label", "Label", text))
            {
                column.SetLabel(text);
            }
            if (StringMember(in_column, "type", "Type", text))
            {
                column.SetType(text);
            }
            if (IntMember(in_column, "precision", "Precision", number))
            {
                column.SetPrecision(number);
            }
            if (IntMember(in_column, "scale", "Scale", number))
            {
                column.SetScale(number);
            }
            if (StringMember(in_column, "nullable", "Nullable", text))
            {
                column.SetNullable(Model::ColumnNullableMapper::GetColumnNullableForName(text));
            }
            const rapidjson::Value* caseSensitive = Member(in_column, "caseSensitive", "CaseSensitive");
            if ((nullptr != caseSensitive) && caseSensitive->IsBool())
            {
                column.SetCaseSensitive(caseSensitive->GetBool());
            }
            return column;
        }

        // The lines of one answer, read one at a time. A blank line ends the
        // answer only when nothing but blank lines follows it; otherwise the
        // rows after it would be lost without a word, so CheckEnd raises once
        // the lines before it are handled.
        class BodyLines
        {
        public:
            explicit BodyLines(std::istream& io_body) : m_body(io_body) {}

            // False at the end of the answer (out_line is then empty).
            bool Next(std::string& out_line)
            {
                if (!m_isAtEnd && std::getline(m_body, out_line) && !out_line.empty())
                {
                    return true;
                }
                out_line.clear();
                if (!m_isAtEnd)
                {
                    m_isAtEnd = true;
                    std::string rest;
                    while (m_textAfterBlank.empty() && std::getline(m_body, rest))
                    {
                        m_textAfterBlank.swap(rest);
                    }
                }
                return false;
            }

            void CheckEnd() const
            {
                if (!m_textAfterBlank.empty())
                {
                    throw TQResultSetBuffer::MakeMalformedTextError(
                        "a blank line inside the result stream, before", m_textAfterBlank);
                }
            }

        private:
            std::istream& m_body;
            std::string m_textAfterBlank;
            bool m_isAtEnd = false;
        };

        const rapidjson::Pointer& LowerRowPointer()
        {
            static const rapidjson::Pointer s_pointer("/data");
            return s_pointer;
        }

        const rapidjson::Pointer& UpperRowPointer()
        {
            static const rapidjson::Pointer s_pointer("/Data");
            return s_pointer;
        }
    }

    TQStreamProducer::TQStreamProducer(TQClient& in_client, TQQueryExecutor& in_executor,
                                       TQExecutionContext& in_context, Queue& in_queue, ILogger* in_log) :
        Thread(nullptr),
        m_queue(&in_queue),
        m_client(&in_client),
        m_executor(&in_executor),
        m_context(&in_context),
        m_exception(nullptr),
        m_log(in_log),
        m_isFirstFetch(true),
        m_isMetadataQueued(false)
    {
        // Built before any thread could run them concurrently.
        LowerRowPointer();
        UpperRowPointer();
    }

    TQStreamProducer::~TQStreamProducer()
    {
        // Ends a thread still running before the members it uses go.
        Stop();
        Join();
        delete m_exception.exchange(nullptr);
    }

    void TQStreamProducer::CheckExceptionAndThrow()
    {
        const ErrorException* stored = m_exception.load(std::memory_order_acquire);
        if (nullptr != stored)
        {
            throw ErrorException(*stored);
        }
    }

    void TQStreamProducer::StoreException(ErrorException* in_exception)
    {
        delete m_exception.exchange(in_exception, std::memory_order_acq_rel);
    }

    bool TQStreamProducer::ShouldStop()
    {
        return !IsRunning() || m_executor->IsCancelRequested();
    }

    bool TQStreamProducer::Enqueue(TQStreamRowBuffer* in_buffer)
    {
        for (;;)
        {
            if (m_queue->Enqueue(in_buffer, ENQUEUE_SLICE_MS))
            {
                return true;
            }
            if (!IsRunning())
            {
                delete in_buffer;
                return false;
            }
        }
    }

    void TQStreamProducer::EnqueueEndMarker()
    {
        Enqueue(new TQStreamRowBuffer());
    }

    void TQStreamProducer::DoStop()
    {
        void* item = nullptr;
        while (m_queue->TryDequeue(item))
        {
            delete static_cast<TQStreamRowBuffer*>(item);
        }
    }

    void TQStreamProducer::DoExecute()
    {
        StoreException(nullptr);
        try
        {
            for (;;)
            {
                if (m_context->m_isDone && !m_isFirstFetch)
                {
                    break;
                }
                m_isFirstFetch = false;
                if (ShouldStop() || !ProcessNextStream())
                {
                    break;
                }
            }
        }
        catch (const ErrorException& e)
        {
            StoreException(new ErrorException(e));
        }
        catch (const std::exception& e)
        {
            StoreException(new ErrorException(TQResultSetBuffer::MakeUnknownFetchError(e.what())));
        }
        catch (...)
        {
            StoreException(new ErrorException(TQResultSetBuffer::MakeUnknownFetchError("unknown exception")));
        }
        // Whatever ended the producer, the one end marker closes the queue:
        // the reader stops waiting once it takes it.
        EnqueueEndMarker();
    }

    bool TQStreamProducer::ProcessNextStream()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, PRODUCER_CLASS, "ProcessNextStream");
        m_client->FetchStreamResults(*m_context, m_outcome);
        std::istream& body = m_outcome.GetResult().GetPayload();

        BodyLines lines(body);
        std::string line;
        if (!lines.Next(line))
        {
            lines.CheckEnd();
            // Every answer starts with the metadata: an empty one is broken,
            // never the end of the rows.
            throw TQResultSetBuffer::MakeUnknownFetchError("the result stream's answer is empty");
        }
        std::string next;
        bool isFirstLine = true;
        while (!line.empty())
        {
            if (ShouldStop())
            {
                DEBUG_LOG(m_log, TQ_LOG_COMPONENT, PRODUCER_CLASS, "ProcessNextStream", "%s",
                          "Shutting down stream read.");
                return false;
            }
            lines.Next(next);
            if (isFirstLine)
            {
                // Every body starts with the metadata; only the first is used,
                // and it is never a token, even as the only line.
                isFirstLine = false;
                std::unique_ptr<TQStreamRowBuffer> buffer(new TQStreamRowBuffer());
                ParseMetadata(line, *buffer);
                if (!m_isMetadataQueued)
                {
                    m_isMetadataQueued = true;
                    if (!Enqueue(buffer.release()))
                    {
                        return false;
                    }
                }
            }
            else if (!next.empty() || IsDataRow(line))
            {
                TQStreamRowBuffer* buffer = new TQStreamRowBuffer();
                buffer->m_line.swap(line);
                if (!Enqueue(buffer))
                {
                    return false;
                }
            }
            else if (IsCutJson(line))
            {
                throw TQResultSetBuffer::MakeMalformedTextError("a result line is cut or not JSON", line);
            }
            else
            {
                DEBUG_LOG(m_log, TQ_LOG_COMPONENT, PRODUCER_CLASS, "ProcessNextStream",
                          "Failed to deserialize last Row, treat it as next page token. [Token: %s]", line.c_str());
                m_context->SetNextToken(line);
            }
            line.swap(next);
            next.clear();
        }
        lines.CheckEnd();
        if (!m_context->HasNextToken())
        {
            m_context->m_isDone = true;
        }
        return true;
    }

    void TQStreamProducer::ParseMetadata(const std::string& in_line, TQStreamRowBuffer& io_buffer)
    {
        rapidjson::Document document;
        document.Parse<LINE_PARSE_FLAGS>(in_line.data(), in_line.size());
        if (document.HasParseError() || !document.IsObject())
        {
            throw TQResultSetBuffer::MakeMalformedTextError("the result stream's metadata line is cut or not JSON",
                                                            in_line);
        }
        Aws::Vector<Model::ColumnInfo> columns;
        const rapidjson::Value* list = Member(document, "columnInfo", "ColumnInfo");
        if ((nullptr != list) && list->IsArray())
        {
            for (const rapidjson::Value& column : list->GetArray())
            {
                if (column.IsObject())
                {
                    columns.push_back(ParseColumn(column));
                }
            }
        }
        // Set even when empty: this buffer is the metadata, not the end marker.
        io_buffer.m_resultSetMetadata.SetColumnInfo(columns);
    }

    bool TQStreamProducer::IsDataRow(const std::string& in_line)
    {
        m_lastLineDocument.Parse<LINE_PARSE_FLAGS>(in_line.data(), in_line.size());
        if (m_lastLineDocument.HasParseError() || !m_lastLineDocument.IsObject())
        {
            return false;
        }
        return (nullptr != LowerRowPointer().Get(m_lastLineDocument)) ||
               (nullptr != UpperRowPointer().Get(m_lastLineDocument));
    }

    bool TQStreamProducer::IsCutJson(const std::string& in_line) const
    {
        // A token is opaque text; a line that opens a JSON object or array
        // and does not parse is a row cut short.
        const size_t start = in_line.find_first_not_of(" \t\r");
        return m_lastLineDocument.HasParseError() && (std::string::npos != start) &&
               (('{' == in_line[start]) || ('[' == in_line[start]));
    }
}
}
