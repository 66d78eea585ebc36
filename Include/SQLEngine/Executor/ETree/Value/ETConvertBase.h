#ifndef VIREO_SQLENGINE_ETCONVERTBASE_H
#define VIREO_SQLENGINE_ETCONVERTBASE_H

namespace Vireo
{
namespace Support
{
    class ISqlToSqlConverter;
    class IWarningListener;
    class SqlData;
}

namespace SQLEngine
{
    // What writing an output parameter needs of a conversion: the holder in
    // the conversion's target type that the data engine writes into, the
    // converter from that type back to the operand's, and the listener its
    // diagnostics go to.
    class ETConvertBase
    {
    public:
        virtual ~ETConvertBase()
        {
        }

        // Made on first use; owned by the conversion.
        virtual Support::SqlData* GetSqlData() = 0;

        // From GetSqlData's type into the operand's; made on first use, owned
        // by the conversion.
        virtual Support::ISqlToSqlConverter* GetInputConverter() = 0;

        // Not owned.
        virtual Support::IWarningListener* GetWarningListener() = 0;
    };
}
}

#endif
