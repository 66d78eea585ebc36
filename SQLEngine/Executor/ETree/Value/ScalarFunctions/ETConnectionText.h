#ifndef VIREO_SQLENGINE_ETCONNECTIONTEXT_H
#define VIREO_SQLENGINE_ETCONNECTIONTEXT_H

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "Support/AttributeData.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace ETConnectionText
    {
        // A copy of a wide connection property; the null string when the
        // connection has no value for it.
        inline Support::vireo_wstring Read(RURExtDataEngineContext& in_context, RUR::RURConnPropertyKey in_key)
        {
            const Support::AttributeData* value = in_context.GetProperty(in_key);
            if (nullptr == value)
            {
                return Support::vireo_wstring();
            }
            return value->GetWStringValue();
        }
    }
}
}

#endif
