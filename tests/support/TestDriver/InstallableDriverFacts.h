#ifndef VIREO_TESTS_INSTALLABLEDRIVERFACTS_H
#define VIREO_TESTS_INSTALLABLEDRIVERFACTS_H

#include <map>
#include <memory>

#include "RUR/RURDriverPropertyKey.h"
#include "Support/AttributeData.h"

namespace Vireo
{
namespace TestDriver
{
    // The driver properties that installing a driver reads (the three chunk
    // sizes and the swap-file encryption flag) at their defaults, for fakes
    // that derive from IDriver directly.
    class InstallableDriverFacts
    {
    public:
        InstallableDriverFacts()
        {
            for (RUR::RURDriverPropertyKey key : { RUR::RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_FOR_LENGTH,
                                                   RUR::RUR_DRIVER_MAXIMUM_PUSH_PARAM_DATA_CHUNK_SIZE,
                                                   RUR::RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_CHUNK_SIZE })
            {
                m_values[key].reset(Support::AttributeData::MakeNewInt32AttributeData(65532));
            }
            m_values[RUR::RUR_DRIVER_ENCRYPT_SWAP_FILE].reset(
                Support::AttributeData::MakeNewUInt32AttributeData(0));
        }

        // Null for any other key.
        Support::AttributeData* Find(RUR::RURDriverPropertyKey in_key) const
        {
            auto found = m_values.find(in_key);
            return (m_values.end() == found) ? nullptr : found->second.get();
        }

    private:
        std::map<RUR::RURDriverPropertyKey, std::unique_ptr<Support::AttributeData>> m_values;
    };
}
}

#endif
