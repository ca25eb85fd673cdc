#pragma once

namespace tamlo {

// The computer styles of the settings ("Стиль игры компьютера").
enum ComputerStyle : int {
    StyleChild = 0,         // "Дитя"
    StyleSucker = 1,        // "Лох"
    StyleEnthusiast = 2,    // "Энтузиаст"
    StyleAggressor = 3,     // "Агрессор"
    StyleCardSharp = 4,     // "Катала"
    StyleProfessional = 5,  // "Профи"
    kComputerStyleCount = 6
};

}  // namespace tamlo
