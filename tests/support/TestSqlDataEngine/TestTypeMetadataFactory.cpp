/*
 * Creates metadata by calling the factory's own creation method from inside the custom hook, then
 * counts the result and, if asked, stores its octet length. The m_creating flag tells the inner
 * call from the outer one.
 */
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

#include "Support/SqlTypeMetadata.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    TestTypeMetadataFactory::TestTypeMetadataFactory() : SqlTypeMetadataFactory(nullptr)
    {
    }

    SqlTypeMetadata* TestTypeMetadataFactory::CreateNewCustomSqlTypeMetadata(vireo_int16 in_sqlType,
                                                                            bool in_isUnsigned,
                                                                            ZUZBufferOwnership in_bufferOwnership)
    {
        if (m_creating)
        {
            // The nested call declines, which ends the recursion and leaves the standard metadata
            // to be made.
            return nullptr;
        }
        // The standard metadata, made through the factory itself.
        m_creating = true;
        SqlTypeMetadata* metadata = nullptr;
        try
        {
            metadata = CreateNewSqlTypeMetadata(in_sqlType, in_isUnsigned, in_bufferOwnership);
        }
        catch (...)
        {
            // Without this, one failed creation would make the hook decline from then on.
            m_creating = false;
            throw;
        }
        m_creating = false;
        ++m_created;
        if (m_storeOctetLengths && metadata->IsCharacterOrBinaryType())
        {
            metadata->SetOctetLength(metadata->GetOctetLength());
        }
        return metadata;
    }
}
}
