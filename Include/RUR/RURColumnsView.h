#ifndef VIREO_RUR_RURCOLUMNSVIEW_H
#define VIREO_RUR_RURCOLUMNSVIEW_H

#include <vector>

#include "RUR/IColumns.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    // Chosen columns of another list, in mapping order: view column i is
    // the underlying column m_mapping[i]. A bad mapping is refused at
    // construction with an "InvalidArgument" error.
    class RURColumnsView : public IColumns
    {
    public:
        // At most this many mapping entries.
        static const std::size_t MAX_MAPPING_SIZE = 65534;

        // Reads through in_columns when it is not null, else through the
        // owned list; owns in_ownedColumns either way.
        RURColumnsView(std::vector<vireo_uint16> in_mapping,
                       Support::AutoPtr<IColumns> in_ownedColumns, IColumns* in_columns);

        // Reads the list, owns nothing.
        RURColumnsView(std::vector<vireo_uint16> in_mapping, IColumns& in_columns);

        // Reads and owns the list.
        RURColumnsView(std::vector<vireo_uint16> in_mapping,
                       Support::AutoPtr<IColumns> in_ownedColumns);

        // Reads the same list and owns nothing, so it must not outlive the
        // list's owner.
        RURColumnsView(const RURColumnsView& in_other);

        ~RURColumnsView() override;

        // The column number must be below the mapping size.
        IColumn* GetColumn(vireo_uint16 in_column) const override;
        vireo_uint16 GetColumnCount() const override;
        void LogColumns(Support::ILogger* in_log) const override;

        vireo_uint16 GetMappedIndex(vireo_uint16 in_column) const;

    private:
        RURColumnsView& operator=(const RURColumnsView&) = delete;

        void CheckMapping();

        std::vector<vireo_uint16> m_mapping;
        Support::AutoPtr<IColumns> m_ownedColumns;
        IColumns* m_columns;
    };
}
}

#endif
