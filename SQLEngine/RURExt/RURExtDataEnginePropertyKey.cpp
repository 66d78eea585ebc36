#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"

#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorType.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/LocalizableStringVecBuilder.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const int LAST_DATAENGINE_PROPERTY_KEY = 18;

        std::vector<RURExtDataEnginePropertyKey> CollectValidDataEngineProperties()
        {
            std::vector<RURExtDataEnginePropertyKey> keys;
            for (int key = 0; key <= LAST_DATAENGINE_PROPERTY_KEY; ++key)
            {
                if (IsValidDataEngineProperty(key))
                {
                    keys.push_back(static_cast<RURExtDataEnginePropertyKey>(key));
                }
            }
            return keys;
        }

        // Built at load, so that no caller pays for it or races on it later.
        const std::vector<RURExtDataEnginePropertyKey>& s_allDataEngineProperties = GetAllDataEngineProperties();
    }

    bool IsValidDataEngineProperty(int in_key)
    {
        return (0 <= in_key) && (LAST_DATAENGINE_PROPERTY_KEY >= in_key) && (1 != in_key) &&
               ((12 > in_key) || (16 < in_key));
    }

    const std::vector<RURExtDataEnginePropertyKey>& GetAllDataEngineProperties()
    {
        // Also safe when another unit's initializer asks first.
        static const std::vector<RURExtDataEnginePropertyKey> s_keys = CollectValidDataEngineProperties();
        return s_keys;
    }

    void ThrowInvalidDataEngineProperty(RURExtDataEnginePropertyKey in_key)
    {
        Support::LocalizableStringVecBuilder params(1);
        params.AddParameter(static_cast<int>(in_key));
        SETHROW(SESqlErrorException(SESqlError(SE_ERR_INVALID_DATAENGINE_PROP), std::move(params.GetParameters())));
    }
}
}
