#ifndef VIREO_TESTS_TESTTYPEMETADATAFACTORY_H
#define VIREO_TESTS_TESTTYPEMETADATAFACTORY_H

#include "Support/SqlTypeMetadataFactory.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // The standard type factory that counts the metadata it creates and can
    // store the octet length of every character and binary type it creates,
    // as a data store that reports explicit octet lengths does.
    class TestTypeMetadataFactory : public Support::SqlTypeMetadataFactory
    {
    public:
        TestTypeMetadataFactory();

        int m_created = 0;
        bool m_storeOctetLengths = false;

    protected:
        Support::SqlTypeMetadata* CreateNewCustomSqlTypeMetadata(
            vireo_int16 in_sqlType, bool in_isUnsigned, Support::ZUZBufferOwnership in_bufferOwnership) override;

    private:
        bool m_creating = false;
    };
}
}

#endif
