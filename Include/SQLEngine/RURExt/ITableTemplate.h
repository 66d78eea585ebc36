#ifndef VIREO_SQLENGINE_ITABLETEMPLATE_H
#define VIREO_SQLENGINE_ITABLETEMPLATE_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
}

namespace SQLEngine
{
    // A table under creation, from the data engine's BeginCreateTable; the
    // data store supplies it, and the statements that fill it declare what
    // they write.
    class ITableTemplate
    {
    public:
        virtual ~ITableTemplate();

        // Completes the new table.
        virtual void Finish() = 0;

        // Starts a new row.
        virtual void AppendRow() = 0;

        // Writes the part of column in_column's value that starts at
        // in_offset into the new row; true when it had to be truncated.
        virtual bool WriteData(vireo_uint16 in_column, Support::SqlData* in_data, vireo_int32 in_offset,
                               bool in_isDefault) = 0;
    };
}
}

#endif
