#ifndef VIREO_RUR_ICOLUMNS_H
#define VIREO_RUR_ICOLUMNS_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace RUR
{
    class IColumn;

    // The ordered columns of a result; numbers are 0-based.
    class IColumns
    {
    public:
        virtual ~IColumns();

        // Stays owned by the list.
        virtual IColumn* GetColumn(vireo_uint16 in_column) const = 0;

        virtual vireo_uint16 GetColumnCount() const = 0;

        virtual void LogColumns(Support::ILogger* in_log) const = 0;
    };
}
}

#endif
