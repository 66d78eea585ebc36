#ifndef VIREO_SQLENGINE_RUREXTNATIVEVALUEEXPRESSION_H
#define VIREO_SQLENGINE_RUREXTNATIVEVALUEEXPRESSION_H

#include "Support/UnsafeSharedObject.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // The data store's object for a pass-through value text, held by
    // SharedPtr; the engine only holds and shares it.
    class RURExtNativeValueExpression : public Support::UnsafeSharedObject
    {
    public:
        ~RURExtNativeValueExpression() override;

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
