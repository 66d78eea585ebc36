#ifndef VIREO_ODBC_OUTPUTDATASOURCEADAPTOR_H
#define VIREO_ODBC_OUTPUTDATASOURCEADAPTOR_H

#include "RUR/IResult.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
    class SqlTypeMetadata;
}

namespace ODBC
{
    // Where a value being written to an application buffer comes from: a
    // result cell or an output parameter. It reads the value in chunks and
    // keeps how much of it is still to come.
    class OutputDataSourceAdaptor
    {
    public:
        // What the remaining length holds while it is not known.
        static const vireo_int64 UNKNOWN_LENGTH = -4;

        // Not owned here; a subclass decides.
        OutputDataSourceAdaptor(Support::SqlData* in_data, vireo_uint16 in_number);

        virtual ~OutputDataSourceAdaptor();

        // The value from in_offset, at most in_maxSize bytes (-1 for all of
        // it); the remaining length afterwards counts what is left past the
        // chunk.
        virtual Support::SqlData* GetData(vireo_int64 in_offset, vireo_int32 in_maxSize) = 0;

        virtual void ResetSqlData(Support::SqlData* in_data) = 0;

        // The whole value as the source's text, read at once, where the
        // source holds it that way (a result's character cell): afterwards
        // nothing remains, as after GetData of all of it. out_text is null
        // for NULL. False, reading nothing, for any other source. Not
        // virtual: a copy asks it per cell.
        bool TakeText(const char*& out_text, vireo_uint32& out_length)
        {
            if ((nullptr == m_textSource) ||
                !m_textSource->GetCellText(m_rowTexts, m_textColumn, out_text, out_length))
            {
                return false;
            }
            m_remainingLength = 0;
            m_retrieved = true;
            return true;
        }

        // Before each new value: nothing read, remaining length unknown.
        void ResetForNewValue()
        {
            m_remainingLength = UNKNOWN_LENGTH;
            m_retrieved = false;
        }

        const Support::SqlTypeMetadata* GetMetadata() const { return m_metadata; }

        // 1-based column or parameter number.
        vireo_uint16 GetNumber() const { return m_number; }

        // Bytes still to come after the last chunk, or UNKNOWN_LENGTH.
        vireo_int64 GetRemainingLength() const { return m_remainingLength; }
        void SetRemainingLength(vireo_int64 in_length) { m_remainingLength = in_length; }

        // Unknown counts as more: only a known 0 ends the value.
        bool HasMoreData() const { return 0 != m_remainingLength; }

        bool IsRetrieved() const { return m_retrieved; }

    protected:
        void SetData(Support::SqlData* in_data);
        void SetRetrieved() { m_retrieved = true; }
        // Where TakeText reads: in_column (0-based) of in_result.
        void SetTextSource(RUR::IResult* in_result, vireo_uint16 in_column)
        {
            m_textSource = in_result;
            m_textColumn = in_column;
            m_rowTexts = nullptr;
        }
        Support::SqlData* GetSqlData() const { return m_data; }

    private:
        OutputDataSourceAdaptor(const OutputDataSourceAdaptor&) = delete;
        OutputDataSourceAdaptor& operator=(const OutputDataSourceAdaptor&) = delete;

        Support::SqlData* m_data;
        const Support::SqlTypeMetadata* m_metadata;
        vireo_uint16 m_number;
        vireo_int64 m_remainingLength;
        bool m_retrieved;
        RUR::IResult* m_textSource;
        const RUR::IResult::RowCellTexts* m_rowTexts;
        vireo_uint16 m_textColumn;
    };
}
}

#endif
