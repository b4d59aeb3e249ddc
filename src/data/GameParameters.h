/*
 * Holds the game's tuning values as a plain struct, each with a default, and hands them out by
 * value through const accessors that do no conversion, checking or caching.
 */
#pragma once

namespace drovenne {

// The global tuning record. Fields are the authored values; the game reads
// them through the same-named accessors of a const record.
struct GameParameters {
    // A record created without reading a file holds the defaults in this block, so changing one
    // changes every record that does not set that field itself.
    bool isAllowDiagonalConnections = true;
    bool isAllowDestinationDestinationConnection = true;
    int boundarySize = 72;
    float secondsPerDay = 30.0F;
    float packageAcceptDelay = 2.5F;
    float warehouseConnectionsSpeed = 1.0F;
    float dcConnectionsSpeed = 1.0F;
    float destinationConnectionsSpeed = 1.0F;
    int warehouseConnectionRange = 8;
    int dcConnectionRange = 8;
    int destinationConnectionRange = 4;
    int warehouseMaxConnections = 8;
    int dcMaxConnections = 2;
    int destinationMaxConnections = 2;
    // This price is a float while the base prices and increments below are ints, so a sum built
    // from it is a float until it is converted to a whole number of coins.
    float packageReceivedPricePerUnitConnection = 10.0F;
    int dcBasePrice = 1000;
    int dcPriceIncrement = 1000;
    int destinationBasePrice = 1000;
    int destinationPriceIncrement = 1000;
    int coinGeneratorBasePrice = 100;
    int coinGeneratorPriceIncrement = 100;

    // Each accessor differs from its field only in the case of the first letter, because C++ does
    // not let a data member and a member function share one name. The return is a copy, so a value
    // a caller has kept does not follow later changes to the field.
    bool IsAllowDiagonalConnections() const { return isAllowDiagonalConnections; }
    bool IsAllowDestinationDestinationConnection() const { return isAllowDestinationDestinationConnection; }
    int BoundarySize() const { return boundarySize; }
    float SecondsPerDay() const { return secondsPerDay; }
    float PackageAcceptDelay() const { return packageAcceptDelay; }
    float WarehouseConnectionsSpeed() const { return warehouseConnectionsSpeed; }
    float DcConnectionsSpeed() const { return dcConnectionsSpeed; }
    float DestinationConnectionsSpeed() const { return destinationConnectionsSpeed; }
    int WarehouseConnectionRange() const { return warehouseConnectionRange; }
    int DcConnectionRange() const { return dcConnectionRange; }
    int DestinationConnectionRange() const { return destinationConnectionRange; }
    int WarehouseMaxConnections() const { return warehouseMaxConnections; }
    int DcMaxConnections() const { return dcMaxConnections; }
    int DestinationMaxConnections() const { return destinationMaxConnections; }
    float PackageReceivedPricePerUnitConnection() const { return packageReceivedPricePerUnitConnection; }
    int DcBasePrice() const { return dcBasePrice; }
    int DcPriceIncrement() const { return dcPriceIncrement; }
    int DestinationBasePrice() const { return destinationBasePrice; }
    int DestinationPriceIncrement() const { return destinationPriceIncrement; }
    int CoinGeneratorBasePrice() const { return coinGeneratorBasePrice; }
    int CoinGeneratorPriceIncrement() const { return coinGeneratorPriceIncrement; }
};

} // namespace drovenne
