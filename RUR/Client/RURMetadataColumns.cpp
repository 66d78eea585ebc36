#include "RUR/RURMetadataColumns.h"

#include "ColumnErrors.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        template <typename T>
        std::size_t SizeOf(const std::vector<T*>* in_columns)
        {
            return (nullptr == in_columns) ? 0 : in_columns->size();
        }
    }

    RURMetadataColumns::RURMetadataColumns(
        const std::vector<RUROutputMetadataColumn*>* in_outputColumns,
        const std::vector<RURCustomMetadataColumn*>* in_customColumns) :
        m_outputColumns(in_outputColumns),
        m_customColumns(in_customColumns)
    {
    }

    RURMetadataColumns::~RURMetadataColumns()
    {
    }

    IColumn* RURMetadataColumns::GetColumn(vireo_uint16 in_column) const
    {
        const std::size_t outputCount = SizeOf(m_outputColumns);
        if (in_column < outputCount)
        {
            return (*m_outputColumns)[in_column];
        }
        const std::size_t custom = in_column - outputCount;
        if (custom < SizeOf(m_customColumns))
        {
            return (*m_customColumns)[custom];
        }
        ColumnErrors::ThrowInvalidColumnNum(in_column);
    }

    vireo_uint16 RURMetadataColumns::GetColumnCount() const
    {
        return static_cast<vireo_uint16>(SizeOf(m_outputColumns) + SizeOf(m_customColumns));
    }

    void RURMetadataColumns::LogColumns(Support::ILogger* in_log) const
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_log, "Vireo::RUR", "RURMetadataColumns", "LogColumns");
        VIREO_ASSERT(in_log);
        for (std::size_t i = 0; i < SizeOf(m_outputColumns); ++i)
        {
            (*m_outputColumns)[i]->LogColumn(in_log);
        }
        for (std::size_t i = 0; i < SizeOf(m_customColumns); ++i)
        {
            (*m_customColumns)[i]->LogColumn(in_log);
        }
    }
}
}
