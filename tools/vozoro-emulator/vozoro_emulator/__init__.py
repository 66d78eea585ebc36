"""A local HTTPS stand-in for the Vozoro query, streaming, Glue, STS, Lake
Formation and instance-metadata endpoints, for offline tests of the driver."""
