/*
 * Changes the type of chosen columns on the way from the operand to the caller, while row
 * movement, row counts and column descriptions come from the operand. Each column has a slot in
 * m_sourceRequests: a null slot passes the read straight through, and a filled one receives the
 * operand's value in the source type before a converter writes it to the caller's target. Partial
 * reads are normally converted part by part. Long text whose encoding changes is instead converted
 * whole at offset 0, and later parts are cut from that result.
 */
#include "SQLEngine/Executor/ETree/Relational/ETRelationalConvert.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "RUR/IConnection.h"
#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/ConversionResult.h"
#include "Support/ConversionUtilities.h"
#include "Support/DataRequest.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const CONVERT_FILE = "Executor/ETree/Relational/ETRelationalConvert";

    // Conversion results name no particular cell.
    const vireo_int32 RESULT_COLUMN = 0;
    const vireo_int32 RESULT_ROW = 0;
}

    ETRelationalConvert::ETRelationalConvert(Span<const SqlTypeMetadata* const> in_metadata,
                                             AutoPtr<ETRelationalExpr> in_operand,
                                             IWarningListener* in_warningListener, RUR::IConnection* in_connection) :
        ETUnaryRelationalExpr(std::move(in_operand)),
        m_warningListener(in_warningListener),
        m_connection(in_connection)
    {
        // GetColumnCount answers from the number of slots, so the metadata needs one entry per
        // operand column, with null for a column that keeps its type.
        VIREO_ASSERT_MSG(!in_metadata.empty(), "%s", "!in_metadata.empty()");
        m_sourceRequests.reserve(in_metadata.size());
        m_converters.reserve(in_metadata.size());
        for (size_t i = 0; i < in_metadata.size(); ++i)
        {
            const SqlTypeMetadata* metadata = in_metadata.data()[i];
            DataRequest* request = nullptr;
            if (nullptr != metadata)
            {
                // The AutoPtr owns the request until it is set up, so an exception before
                // Relinquish does not leak it.
                AutoPtr<DataRequest> made(new DataRequest(*metadata, true));
                made->SetMaxSize(-1);
                request = made.Relinquish();
            }
            m_sourceRequests.push_back(request);
            // The converter waits for the first read, because the target's type is not known
            // before then.
            m_converters.push_back(nullptr);
        }
    }

    ETRelationalConvert::~ETRelationalConvert()
    {
    }

    void ETRelationalConvert::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitRelationalConvert(this);
    }

    ETNodeType ETRelationalConvert::GetNodeType() const
    {
        return ET_NT_RELATIONAL_CONVERT;
    }

    vireo_wstring ETRelationalConvert::GetLogString() const
    {
        return vireo_wstring(L"ETRelationalConvert");
    }

    void ETRelationalConvert::Open(const Context& in_context)
    {
        GetOperand()->Open(in_context);
    }

    bool ETRelationalConvert::IsOpen() const
    {
        return GetOperand()->IsOpen();
    }

    void ETRelationalConvert::Close()
    {
        GetOperand()->Close();
    }

    void ETRelationalConvert::Reset()
    {
        GetOperand()->Reset();
    }

    bool ETRelationalConvert::DoMove(const ETMoveRequest& in_request)
    {
        return GetOperand()->Move(in_request);
    }

    bool ETRelationalConvert::GetRowCount(vireo_uint64& out_rowCount)
    {
        return GetOperand()->GetRowCount(out_rowCount);
    }

    bool ETRelationalConvert::IsOffsetSupported()
    {
        return GetOperand()->IsOffsetSupported();
    }

    RUR::IColumns* ETRelationalConvert::GetColumns()
    {
        return GetOperand()->GetColumns();
    }

    RUR::IColumn* ETRelationalConvert::GetColumn(vireo_uint16 in_column)
    {
        return GetOperand()->GetColumn(in_column);
    }

    vireo_uint16 ETRelationalConvert::GetColumnCount()
    {
        return static_cast<vireo_uint16>(m_sourceRequests.size());
    }

    bool ETRelationalConvert::MarkCell(vireo_uint16)
    {
        return false;
    }

    // Finds or makes the converter of one column. It is built from the source data and the target
    // of the first read and then kept, so later reads of that column should bring targets of the
    // same type. The column must have a filled source slot.
    ISqlToSqlConverter& ETRelationalConvert::ConverterFor(vireo_uint16 in_column, SqlData& in_target)
    {
        ISqlToSqlConverter*& converter = m_converters[in_column];
        if (nullptr == converter)
        {
            // Without a connection, the shared factory instance is used.
            SqlConverterFactory* factory = (nullptr != m_connection)
                                               ? m_connection->GetSqlConverterFactory()
                                               : SingletonWrapperT<SqlConverterFactory>::GetInstance();
            converter = factory
                            ->CreateNewSqlToSqlConverter(*m_sourceRequests[in_column]->GetSqlData(), in_target,
                                                         m_warningListener)
                            .Relinquish();
        }
        return *converter;
    }

    bool ETRelationalConvert::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        // Checked before anything else, as the index goes unchecked into the vectors here and in
        // the helpers.
        if (in_column >= m_sourceRequests.size())
        {
            SE_THROW_INVALID_ARG(CONVERT_FILE);
        }
        DataRequest* source = m_sourceRequests[in_column];
        if (nullptr == source)
        {
            return GetOperand()->RetrieveData(in_column, io_request);
        }
        SqlData& target = *io_request.GetSqlData();
        // Decided on each read, because the target arrives with the request.
        if (IsReadWhole(*source->GetSqlData()->GetMetadata(), *target.GetMetadata()))
        {
            return RetrieveConvertedPart(in_column, io_request);
        }
        SqlData& sourceData = *source->GetSqlData();
        // One source buffer serves all rows, so what the previous read left in it has to be
        // cleared.
        sourceData.SetNull(false);
        sourceData.SetLength(0);
        // Offset and size are handed on unchanged and therefore count in the source's bytes: a
        // request for 4000 bytes at offset 8000 fetches that same range from the operand and
        // converts just that.
        source->SetOffset(io_request.GetOffset());
        source->SetMaxSize(io_request.GetMaxSize());
        // The answer concerns the source value; the converted length plays no part in it.
        const bool hasMore = GetOperand()->RetrieveData(in_column, *source);
        Convert(in_column, sourceData, target);
        return hasMore;
    }

    // The letters ab end at byte 2 in UTF-8 but at byte 4 in UTF-16. A caller who has read them as
    // UTF-16 asks for offset 4 next, which would skip two more letters of a UTF-8 source.
    bool ETRelationalConvert::IsReadWhole(const SqlTypeMetadata& in_source, const SqlTypeMetadata& in_target)
    {
        // A long text read in parts is cut where the caller's part ends in
        // the target's encoding, which is no place in the source's.
        return in_source.IsLOBType() && in_source.IsAnyCharacterType() && in_target.IsAnyCharacterType() &&
               (in_source.GetEncoding() != in_target.GetEncoding());
    }

    void ETRelationalConvert::Convert(vireo_uint16 in_column, SqlData& io_source, SqlData& io_target)
    {
        AutoPtr<ConversionResult> result(ConverterFor(in_column, io_target).Convert(io_source, io_target));
        // A null result means there is nothing to check.
        if (!result.IsNull())
        {
            ConversionUtilities::CheckConversionResultUnsafe(m_warningListener, result.Get(), RESULT_COLUMN,
                                                             RESULT_ROW);
        }
    }

    bool ETRelationalConvert::RetrieveConvertedPart(vireo_uint16 in_column, DataRequest& io_request)
    {
        // Sized on first use, so a node that converts no long text in parts keeps no such slots.
        if (m_wholeValues.size() <= in_column)
        {
            m_wholeValues.resize(m_sourceRequests.size());
        }
        SqlData& target = *io_request.GetSqlData();
        AutoPtr<DataRequest>& held = m_wholeValues[in_column];
        if (held.IsNull())
        {
            // Typed like the target, so parts cut from it are already in the caller's encoding.
            held.Reset(new DataRequest(*target.GetMetadata(), true));
        }
        SqlData& whole = *held->GetSqlData();
        // The first part converts the whole value; the later ones are cut
        // from it.
        if (0 == io_request.GetOffset())
        {
            // Each row's value has to be started at offset 0. No row number is kept with the held
            // value, so a later offset is cut from whatever was converted last.
            DataRequest& source = *m_sourceRequests[in_column];
            SqlData& sourceData = *source.GetSqlData();
            sourceData.SetNull(false);
            sourceData.SetLength(0);
            source.SetOffset(0);
            // The caller's limit counts converted bytes, so it is left to DeliverPart and the
            // source is read in full.
            source.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
            GetOperand()->RetrieveData(in_column, source);
            whole.SetNull(false);
            Convert(in_column, sourceData, whole);
        }
        // Six ASCII letters held as 12 bytes of UTF-16 and read 8 bytes at a time give 8 bytes and
        // true at offset 0, then 4 bytes and false at offset 8.
        return ETRelationalRetriever::DeliverPart(whole, target, io_request.GetOffset(), io_request.GetMaxSize());
    }

    bool ETRelationalConvert::EnableRowWarnings()
    {
        return EnableChildRowWarnings();
    }

    void ETRelationalConvert::PostRowWarnings()
    {
        PostChildRowWarnings();
    }
}
}
