#ifndef VIREO_SUPPORT_ISQLTOCBULKCONVERTER_H
#define VIREO_SUPPORT_ISQLTOCBULKCONVERTER_H

namespace Vireo
{
namespace Support
{
    // Moves a whole column segment of one SQL type into the application's
    // bound buffers of one C type. The owner deletes it through this class.
    class ISqlToCBulkConverter
    {
    public:
        virtual ~ISqlToCBulkConverter() {}

        // Whether the output lengths follow the ODBC conventions; the
        // interface's own answer is no.
        virtual bool UsesODBCConventionsForOutputLengths() const { return false; }
    };
}
}

#endif
