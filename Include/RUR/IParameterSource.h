#ifndef VIREO_RUR_IPARAMETERSOURCE_H
#define VIREO_RUR_IPARAMETERSOURCE_H

#include "RUR/IParameterMetadata.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
}

namespace RUR
{
    // One parameter of a statement as the data store sees it: its
    // description and, during an execution, its value. Which operations a
    // source serves depends on when it was handed out; the others throw a
    // CallbackException.
    class IParameterSource : public IParameterMetadata
    {
    public:
        ~IParameterSource() override {}

        // The value the data store fills for an output parameter; borrowed.
        virtual Support::SqlData* GetSqlDataForOutput() = 0;

        // The value arrived at execution time (SQLPutData).
        virtual bool IsPushedValue() = 0;

        virtual bool IsNull() = 0;

        // The application asked for the parameter's default value.
        virtual bool IsInputDefaultValue() = 0;

        // The input value's bytes, with their count in out_length; null for
        // a NULL value, which leaves out_length alone.
        virtual const void* GetInputData(vireo_uint32& out_length) = 0;

        // The input value; borrowed.
        virtual Support::SqlData* GetInputSqlData() = 0;

        // Takes ownership.
        virtual void SetCustomField(vireo_int16 in_field, Support::AutoPtr<Support::AttributeData> in_value) = 0;
    };
}
}

#endif
