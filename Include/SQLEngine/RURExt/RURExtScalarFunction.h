#ifndef VIREO_SQLENGINE_RUREXTSCALARFUNCTION_H
#define VIREO_SQLENGINE_RUREXTSCALARFUNCTION_H

#include <vector>

#include "SQLEngine/RURExt/RURExtInputParameterValue.h"
#include "Support/Span.h"
#include "Support/UnsafeSharedObject.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
    class SqlTypeMetadata;
    class vireo_wstring;
}

namespace SQLEngine
{
    // A scalar function the data store supplies, held by SharedPtr. The
    // engine types a call of it by what the function reports; the data store
    // judges the arguments and computes it.
    class RURExtScalarFunction : public Support::UnsafeSharedObject
    {
    public:
        ~RURExtScalarFunction() override;

        // Computes the current row's result from the arguments, which the
        // function reads through io_inputs (each retrieves its argument's
        // value on demand); the result is kept until the next Execute.
        virtual void Execute(std::vector<RURExtInputParameterValue>& io_inputs) = 0;

        virtual void GetName(Support::vireo_wstring& out_name) = 0;

        // The types the function expects its arguments in, in argument
        // order; owned by the function.
        virtual Support::Span<const Support::SqlTypeMetadata* const> GetInputMetadata() = 0;

        // The result type; owned by the function, copied by the caller.
        virtual const Support::SqlTypeMetadata* GetOutputMetadata() = 0;

        // The last Execute's result from in_offset, at most in_maxSize bytes
        // (RETRIEVE_ALL_DATA for all), into io_data, NULL included; true when
        // more of it remains.
        virtual bool RetrieveData(Support::SqlData* io_data, vireo_int32 in_offset, vireo_int32 in_maxSize) = 0;

        // Told the argument types in argument order; true when the result
        // type is to be read again. in_reserved is passed as null.
        virtual bool UpdateMetadata(Support::Span<const Support::SqlTypeMetadata* const> in_argumentTypes,
                                    void* in_reserved) = 0;

        // Told the argument types of a call (in argument order, in_count of
        // them; none for a call without arguments) when the call is built,
        // with in_isBuildTime set. Does nothing unless the data store cares.
        virtual void UpdateArgumentMetadata(const Support::SqlTypeMetadata* const* in_argumentTypes,
                                            unsigned int in_count, bool in_isBuildTime);

    protected:
        RURExtScalarFunction();
    };
}
}

#endif
