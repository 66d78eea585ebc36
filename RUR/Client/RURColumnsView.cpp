#include "RUR/RURColumnsView.h"

#include <utility>

#include "RUR/IColumn.h"
#include "Support/ILogger.h"
#include "Support/InvalidArgumentException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        [[noreturn]] void ThrowInvalidArgument()
        {
            VIREO_THROW(Support::InvalidArgumentException(
                Support::SupportError(Support::VE_ERR_INVALID_ARG)));
        }
    }

    const std::size_t RURColumnsView::MAX_MAPPING_SIZE;

    RURColumnsView::RURColumnsView(std::vector<vireo_uint16> in_mapping,
                                   Support::AutoPtr<IColumns> in_ownedColumns,
                                   IColumns* in_columns) :
        m_mapping(std::move(in_mapping)),
        m_ownedColumns(in_ownedColumns),
        m_columns((nullptr != in_columns) ? in_columns : m_ownedColumns.Get())
    {
        CheckMapping();
    }

    RURColumnsView::RURColumnsView(std::vector<vireo_uint16> in_mapping, IColumns& in_columns) :
        m_mapping(std::move(in_mapping)),
        m_columns(&in_columns)
    {
        CheckMapping();
    }

    RURColumnsView::RURColumnsView(std::vector<vireo_uint16> in_mapping,
                                   Support::AutoPtr<IColumns> in_ownedColumns) :
        m_mapping(std::move(in_mapping)),
        m_ownedColumns(in_ownedColumns),
        m_columns(m_ownedColumns.Get())
    {
        CheckMapping();
    }

    RURColumnsView::RURColumnsView(const RURColumnsView& in_other) :
        IColumns(),
        m_mapping(in_other.m_mapping),
        m_columns(in_other.m_columns)
    {
    }

    RURColumnsView::~RURColumnsView()
    {
    }

    IColumn* RURColumnsView::GetColumn(vireo_uint16 in_column) const
    {
        VIREO_ASSERT_MSG(in_column < m_mapping.size(), "%s", "in_columnNum < m_mapping.size()");
        return m_columns->GetColumn(m_mapping[in_column]);
    }

    vireo_uint16 RURColumnsView::GetColumnCount() const
    {
        return static_cast<vireo_uint16>(m_mapping.size());
    }

    void RURColumnsView::LogColumns(Support::ILogger* in_log) const
    {
        VIREO_ASSERT(in_log);
        for (vireo_uint16 mapped : m_mapping)
        {
            m_columns->GetColumn(mapped)->LogColumn(in_log);
        }
    }

    vireo_uint16 RURColumnsView::GetMappedIndex(vireo_uint16 in_column) const
    {
        if (in_column >= m_mapping.size())
        {
            ThrowInvalidArgument();
        }
        return m_mapping[in_column];
    }

    void RURColumnsView::CheckMapping()
    {
        // A refusal leaves the owned list to the member's destructor.
        if ((nullptr == m_columns) || (m_mapping.size() > MAX_MAPPING_SIZE))
        {
            ThrowInvalidArgument();
        }
        const vireo_uint16 count = m_columns->GetColumnCount();
        for (vireo_uint16 mapped : m_mapping)
        {
            if (mapped >= count)
            {
                ThrowInvalidArgument();
            }
        }
    }
}
}
