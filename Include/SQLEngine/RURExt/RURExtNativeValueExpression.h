#ifndef VIREO_SQLENGINE_RUREXTNATIVEVALUEEXPRESSION_H
#define VIREO_SQLENGINE_RUREXTNATIVEVALUEEXPRESSION_H

#include <vector>

#include "SQLEngine/Executor/ETree/Value/INativeValue.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/UnsafeSharedObject.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class RURExtNamedInputParameterValue;

    // The data store's object for a pass-through value text, held by
    // SharedPtr; the engine only holds and shares it. The PASSING values
    // reach the store apart from the text, as parameters with their names
    // and types: a store binds them by name and never splices a value into
    // the text.
    class RURExtNativeValueExpression : public Support::UnsafeSharedObject
    {
    public:
        ~RURExtNativeValueExpression() override;

        // Computes the value with the current parameter values, one per
        // parameter name in the names' order; the holder is the caller's.
        virtual Support::AutoPtr<INativeValue> Execute(std::vector<RURExtNamedInputParameterValue>& io_parameters) = 0;

        // Fills in or replaces the parameter types in place, entry i typing
        // PASSING value i; in_isBuildTime is true while the statement is
        // built. An entry left absent refuses the statement.
        virtual void UpdateParameterMetadata(Support::AutoVector<Support::SqlTypeMetadata>& io_metadata,
                                             bool in_isBuildTime) = 0;

        // Offered the type the statement wants the value to have; the store
        // sets io_expected to the type it will deliver and answers whether
        // it accepted the wanted one.
        virtual bool UpdateReturningMetadata(const Support::SqlTypeMetadata& in_wanted,
                                             Support::AutoPtr<Support::SqlTypeMetadata>& io_expected) = 0;

        // The store's own text of the pass-through construct; null when the
        // store made the object without one.
        const Support::vireo_wstring& GetNativeText() const
        {
            return m_nativeText;
        }

    protected:
        RURExtNativeValueExpression();

        // An empty text raises SELogicErrorException.
        explicit RURExtNativeValueExpression(const Support::vireo_wstring& in_nativeText);

    private:
        Support::vireo_wstring m_nativeText;
    };
}
}

#endif
