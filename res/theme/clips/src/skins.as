// The skins of the basic themes: one row per theme (the rows in the order of the program's
// theme table) says where the photo, texts, buttons and strip go (layout), what surrounds the
// photo (material), what is scattered around it (motif) and in which colours. The player asks
// for the layout and for the drawing behind and in front of the photos; everything is drawn
// with the drawing API.
//
// layout: inset, full, header, panel, strip-bottom, strip-top, strip-right, grid, nav, book
// margin: [top, right, bottom, left] as parts of the stage's shorter side
// bg: [top or centre colour, bottom or edge colour, "linear" | "radial" | "solid"]

var kSkins = [
    { name: "Black", layout: "inset", margin: [0.05, 0.05, 0.05, 0.05], bg: [0x3A3A3A, 0x000000, "radial"],
      material: "line", frame: 0x9A9A9A, ink: 0xE6E6E6, accent: 0xFFFFFF, font: "_sans", buttonStyle: "round",
      buttonFill: 0x2A2A2A, buttonInk: 0xE0E0E0, caption: "below" },
    { name: "Page", layout: "header", margin: [0.04, 0.09, 0.04, 0.09], bg: [0xC9D3DC, 0x8E9EAD, "linear"],
      material: "page", frame: 0xFFFFFF, ink: 0x2E3A46, accent: 0x3C6E9E, font: "_serif", buttonStyle: "square",
      buttonFill: 0xE8EEF3, buttonInk: 0x2E3A46, caption: "below" },
    { name: "Paper", layout: "inset", margin: [0.08, 0.1, 0.16, 0.1], bg: [0xC39A63, 0x8C6435, "radial"],
      material: "paper", frame: 0xFBF8F0, ink: 0x3B2A1A, accent: 0xD9472B, font: "_serif", buttonStyle: "round",
      buttonFill: 0xFBF8F0, buttonInk: 0x5A3A1A, caption: "below" },
    { name: "White", layout: "inset", margin: [0.06, 0.06, 0.15, 0.06], bg: [0xFFFFFF, 0xFFFFFF, "solid"],
      material: "line", frame: 0xCCCCCC, ink: 0x333333, accent: 0x888888, font: "_sans", buttonStyle: "square",
      buttonFill: 0xEEEEEE, buttonInk: 0x444444, caption: "below" },
    { name: "Stamp", layout: "inset", margin: [0.12, 0.16, 0.2, 0.12], bg: [0xF1E7CF, 0xD9C9A3, "linear"],
      material: "stamp", frame: 0xFFFFFF, ink: 0x6A2A1E, accent: 0xB2362B, font: "_serif", buttonStyle: "round",
      buttonFill: 0xB2362B, buttonInk: 0xFFFFFF, caption: "below" },
    { name: "Tech", layout: "header", margin: [0.03, 0.07, 0.03, 0.07], bg: [0x163A5C, 0x07121F, "linear"],
      material: "tech", frame: 0x39D0FF, ink: 0x9FE8FF, accent: 0x39D0FF, font: "_typewriter", buttonStyle: "tech",
      buttonFill: 0x0B2740, buttonInk: 0x39D0FF, caption: "below" },
    { name: "Point", layout: "inset", margin: [0.09, 0.09, 0.16, 0.09], bg: [0xF7C6D9, 0xF7C6D9, "solid"],
      material: "dots", frame: 0xFFFFFF, ink: 0x8A2855, accent: 0xE0527F, font: "_sans", buttonStyle: "round",
      buttonFill: 0xFFFFFF, buttonInk: 0xE0527F, caption: "below" },
    { name: "Pixel", layout: "inset", margin: [0.1, 0.1, 0.17, 0.1], bg: [0x2B1B4A, 0x150C2A, "linear"],
      material: "pixel", frame: 0x59E36B, ink: 0xF4F4A0, accent: 0xFF5E7A, font: "_typewriter", buttonStyle: "square",
      buttonFill: 0x59E36B, buttonInk: 0x150C2A, caption: "below" },
    { name: "Hole", layout: "inset", margin: [0.04, 0.04, 0.04, 0.04], bg: [0x1E3B2A, 0x0C1A12, "radial"],
      material: "hole", frame: 0x1F4A33, ink: 0xEAF2E0, accent: 0xC8E07A, font: "_serif", buttonStyle: "round",
      buttonFill: 0x2C5E42, buttonInk: 0xEAF2E0, caption: "overlay" },
    { name: "Cool", layout: "inset", margin: [0.08, 0.08, 0.15, 0.08], bg: [0x2FA6E0, 0x0B3F8C, "linear"],
      material: "gloss", frame: 0xFFFFFF, ink: 0xFFFFFF, accent: 0x9BE7FF, font: "_sans", buttonStyle: "glass",
      buttonFill: 0x1C78C8, buttonInk: 0xFFFFFF, caption: "below", stripes: 0xFFFFFF },
    { name: "Elegance", layout: "inset", margin: [0.1, 0.1, 0.16, 0.1], bg: [0x5A1020, 0x12040A, "radial"],
      material: "gold", frame: 0xD4AF37, ink: 0xF2DFA0, accent: 0xD4AF37, font: "_serif", buttonStyle: "round",
      buttonFill: 0x3A0A14, buttonInk: 0xD4AF37, caption: "below" },
    { name: "Film", layout: "strip-bottom", margin: [0.09, 0.03, 0.09, 0.03], bg: [0x1A1A1A, 0x1A1A1A, "solid"],
      material: "film", frame: 0x000000, ink: 0xF0E6C8, accent: 0xF2B630, font: "_sans", buttonStyle: "square",
      buttonFill: 0x333333, buttonInk: 0xF2B630, caption: "overlay", thumbs: true },
    { name: "Frame", layout: "inset", margin: [0.13, 0.13, 0.13, 0.13], bg: [0x4A3C2E, 0x2A2118, "radial"],
      material: "wood", frame: 0x8B5A2B, ink: 0xFFF4DC, accent: 0xE8C07A, font: "_serif", buttonStyle: "round",
      buttonFill: 0x6B4220, buttonInk: 0xFFE9B8, caption: "overlay" },
    { name: "Heart", layout: "inset", margin: [0.1, 0.12, 0.17, 0.12], bg: [0xFFE3EC, 0xF6A5C0, "radial"],
      material: "rounded", frame: 0xFFFFFF, ink: 0xB0204F, accent: 0xE8336B, font: "_serif", buttonStyle: "round",
      buttonFill: 0xE8336B, buttonInk: 0xFFFFFF, caption: "below", motif: "heart", motifColors: [0xE8336B, 0xFF7FA5] },
    { name: "Holiday", layout: "inset", margin: [0.17, 0.08, 0.13, 0.08], bg: [0x7CC8F2, 0xE7F7FF, "linear"],
      material: "bunting", frame: 0xFFFFFF, ink: 0x1D4E6E, accent: 0xFF8A00, font: "_sans", buttonStyle: "round",
      buttonFill: 0xFF8A00, buttonInk: 0xFFFFFF, caption: "below", motif: "sun", motifColors: [0xFFD23F, 0xFFB000],
      motifCount: 1 },
    { name: "Photo Only", layout: "full", margin: [0, 0, 0, 0], bg: [0x000000, 0x000000, "solid"],
      material: "none", frame: 0x000000, ink: 0xFFFFFF, accent: 0xFFFFFF, font: "_sans", buttonStyle: "round",
      buttonFill: 0x000000, buttonInk: 0xFFFFFF, caption: "overlay" },
    { name: "Photo w/ Title", layout: "header", margin: [0.03, 0.05, 0.03, 0.05], bg: [0xE4E6E8, 0xC4C8CC, "linear"],
      material: "line", frame: 0x555B61, ink: 0x23292F, accent: 0x2F6FB0, font: "_sans", buttonStyle: "square",
      buttonFill: 0x3C444C, buttonInk: 0xFFFFFF, caption: "below", headerBand: 0x2F3A45, headerInk: 0xFFFFFF },
    { name: "Control Panel", layout: "panel", margin: [0.03, 0.03, 0.02, 0.03], bg: [0x101214, 0x101214, "solid"],
      material: "line", frame: 0x505860, ink: 0xDDE6EE, accent: 0x58B2FF, font: "_sans", buttonStyle: "glass",
      buttonFill: 0x3A4652, buttonInk: 0xFFFFFF, caption: "panel", panel: [0x5C6773, 0x262C33] },
    { name: "Simple", layout: "inset", margin: [0.03, 0.03, 0.03, 0.03], bg: [0xC2CECE, 0xC2CECE, "solid"],
      material: "line", frame: 0x56666A, ink: 0xFFFFFF, accent: 0x56666A, font: "_sans", buttonStyle: "square",
      buttonFill: 0x56666A, buttonInk: 0xFFFFFF, caption: "overlay" },
    { name: "Thumbnail Roll", layout: "strip-right", margin: [0.04, 0.03, 0.04, 0.04], bg: [0x3D4448, 0x1E2326, "linear"],
      material: "line", frame: 0x8A969C, ink: 0xEEF3F5, accent: 0xFFC233, font: "_sans", buttonStyle: "round",
      buttonFill: 0x5A656B, buttonInk: 0xFFFFFF, caption: "overlay", thumbs: true, stripBand: 0x14181A },
    { name: "Leaves", layout: "inset", margin: [0.1, 0.12, 0.17, 0.12], bg: [0xF2E8C0, 0xD8C586, "radial"],
      material: "rounded", frame: 0xFFFDF2, ink: 0x5B3A12, accent: 0xC8641E, font: "_serif", buttonStyle: "round",
      buttonFill: 0x8A5A22, buttonInk: 0xFFFFFF, caption: "below", motif: "leaf",
      motifColors: [0x7BA23F, 0xC8641E, 0xE0A030] },
    { name: "Thumbnail at bottom", layout: "strip-bottom", margin: [0.03, 0.03, 0.02, 0.03], bg: [0x8E9C9C, 0x5F6E6E, "linear"],
      material: "line", frame: 0xFFFFFF, ink: 0xFFFFFF, accent: 0xFFE24A, font: "_sans", buttonStyle: "round",
      buttonFill: 0x3F4C4C, buttonInk: 0xFFFFFF, caption: "overlay", thumbs: true, stripBand: 0x2F3A3A },
    { name: "Thumbnail Style 2", layout: "strip-top", margin: [0.02, 0.04, 0.04, 0.04], bg: [0xD7F0EC, 0x9FD4CB, "linear"],
      material: "rounded", frame: 0xFFFFFF, ink: 0x1F5049, accent: 0xF2673A, font: "_sans", buttonStyle: "round",
      buttonFill: 0x2E8577, buttonInk: 0xFFFFFF, caption: "overlay", thumbs: true, stripBand: 0xFFFFFF },
    { name: "Page with all thumbnail", layout: "grid", margin: [0.03, 0.04, 0.04, 0.02], bg: [0xFAFAF7, 0xEDEDE6, "linear"],
      material: "line", frame: 0xB9B9AE, ink: 0x2D2D28, accent: 0xD0342C, font: "_serif", buttonStyle: "square",
      buttonFill: 0xD0342C, buttonInk: 0xFFFFFF, caption: "below", thumbs: true, headerBand: 0xFAFAF7, headerInk: 0x2D2D28 },
    { name: "Navigator Icon", layout: "nav", margin: [0.04, 0.05, 0.02, 0.05], bg: [0x3A3A40, 0x1C1C20, "radial"],
      material: "line", frame: 0xFF9F1C, ink: 0xFFFFFF, accent: 0xFF9F1C, font: "_sans", buttonStyle: "round",
      buttonFill: 0xFF9F1C, buttonInk: 0x1C1C20, caption: "overlay", tile: "round" },
    { name: "Photo Album", layout: "book", margin: [0.07, 0.05, 0.07, 0.05], bg: [0x1F4D3A, 0x0F2A1F, "radial"],
      material: "book", frame: 0xFFFFFF, ink: 0x2C3A33, accent: 0xB8932F, font: "_serif", buttonStyle: "round",
      buttonFill: 0x1F4D3A, buttonInk: 0xF4E6B0, caption: "book", pages: [0xFFFFFF, 0xE8E8E0] },
    { name: "Diao", layout: "inset", margin: [0.12, 0.12, 0.17, 0.12], bg: [0xA3201E, 0x5E0C0C, "radial"],
      material: "lattice", frame: 0xE8B74A, ink: 0xFBE2A0, accent: 0xE8B74A, font: "_serif", buttonStyle: "round",
      buttonFill: 0x5E0C0C, buttonInk: 0xE8B74A, caption: "below" },
    { name: "Thumbnail at bottom", layout: "strip-bottom", margin: [0.05, 0.06, 0.02, 0.06], bg: [0xFFFFFF, 0xFFFFFF, "solid"],
      material: "rounded", frame: 0xE8ECF5, ink: 0x1B3F8B, accent: 0xE63946, font: "_serif", buttonStyle: "square",
      buttonFill: 0x1B3F8B, buttonInk: 0xFFFFFF, caption: "overlay", thumbs: true, stripBand: 0x1B3F8B },
    { name: "Home", layout: "inset", margin: [0.2, 0.12, 0.12, 0.12], bg: [0xF5EEDC, 0xE3D8BC, "solid"],
      material: "window", frame: 0xFFFFFF, ink: 0x5A3E2B, accent: 0xB5523B, font: "_serif", buttonStyle: "round",
      buttonFill: 0xB5523B, buttonInk: 0xFFFFFF, caption: "overlay", stripes: 0xA9BFA0, motif: "house",
      motifColors: [0xB5523B, 0x8AA37B] },
    { name: "Old Book", layout: "book", margin: [0.07, 0.05, 0.07, 0.05], bg: [0x6B3E1E, 0x2E1708, "radial"],
      material: "book", frame: 0xE9D8B0, ink: 0x4A2E12, accent: 0x8A5A2A, font: "_serif", buttonStyle: "round",
      buttonFill: 0x4A2A10, buttonInk: 0xE9D8B0, caption: "book", pages: [0xEEDDB4, 0xC9AE78] },
    { name: "Specialty", layout: "inset", margin: [0.1, 0.14, 0.16, 0.14], bg: [0x14524C, 0x03201D, "radial"],
      material: "deco", frame: 0xC9A227, ink: 0xF0D77A, accent: 0xC9A227, font: "_serif", buttonStyle: "tech",
      buttonFill: 0x111111, buttonInk: 0xC9A227, caption: "below" },
    { name: "Advance Guard", layout: "inset", margin: [0.1, 0.3, 0.14, 0.06], bg: [0xF2EAD3, 0xF2EAD3, "solid"],
      material: "bauhaus", frame: 0x111111, ink: 0x111111, accent: 0xD62828, font: "_sans", buttonStyle: "square",
      buttonFill: 0x111111, buttonInk: 0xF2EAD3, caption: "below", shapes: [0xD62828, 0x1D3557, 0xF4C430] },
    { name: "Advance Guard1", layout: "inset", margin: [0.1, 0.06, 0.14, 0.3], bg: [0x0D0D12, 0x0D0D12, "solid"],
      material: "neon", frame: 0xFF2E97, ink: 0xFFFFFF, accent: 0x2EF2FF, font: "_sans", buttonStyle: "tech",
      buttonFill: 0x0D0D12, buttonInk: 0x2EF2FF, caption: "below", shapes: [0xFF2E97, 0x2EF2FF, 0x8C2EFF] },
    { name: "Advance Guard2", layout: "inset", margin: [0.16, 0.16, 0.2, 0.16], bg: [0xFFD400, 0xFFD400, "solid"],
      material: "squares", frame: 0x000000, ink: 0x000000, accent: 0x000000, font: "_sans", buttonStyle: "square",
      buttonFill: 0x000000, buttonInk: 0xFFD400, caption: "below" },
    { name: "basketball", layout: "inset", margin: [0.1, 0.12, 0.16, 0.12], bg: [0xD08A48, 0xA8622A, "linear"],
      material: "court", frame: 0xFFFFFF, ink: 0xFFFFFF, accent: 0xFF6B00, font: "_sans", buttonStyle: "round",
      buttonFill: 0xE8701E, buttonInk: 0x222222, caption: "below", motif: "basketball", motifColors: [0xE8701E, 0x222222] },
    { name: "Ball 2", layout: "inset", margin: [0.1, 0.12, 0.16, 0.12], bg: [0x3EC1E0, 0x1A7FB8, "radial"],
      material: "rounded", frame: 0xFFFFFF, ink: 0xFFFFFF, accent: 0xFFDD00, font: "_sans", buttonStyle: "round",
      buttonFill: 0xFF4F4F, buttonInk: 0xFFFFFF, caption: "below", motif: "beachball",
      motifColors: [0xFF4F4F, 0xFFDD00, 0x2E86FF] },
    { name: "Youth", layout: "inset", margin: [0.1, 0.1, 0.16, 0.1], bg: [0x8E2DE2, 0xFF7A00, "linear"],
      material: "rounded", frame: 0xFFFFFF, ink: 0xFFFFFF, accent: 0x00F5D4, font: "_sans", buttonStyle: "round",
      buttonFill: 0x00F5D4, buttonInk: 0x4A148C, caption: "below", motif: "splash",
      motifColors: [0x00F5D4, 0xFFE600, 0xFF3D7F] },
    { name: "Christmas-2", layout: "inset", margin: [0.16, 0.1, 0.14, 0.1], bg: [0x0E5B35, 0x06301B, "radial"],
      material: "gold", frame: 0xF2D16B, ink: 0xFFF3D1, accent: 0xE0262B, font: "_serif", buttonStyle: "round",
      buttonFill: 0xC0171D, buttonInk: 0xFFFFFF, caption: "below", motif: "ornament",
      motifColors: [0xE0262B, 0xF2D16B, 0x3A8DDE], motifPlace: "top" },
    { name: "Christmas", layout: "inset", margin: [0.1, 0.14, 0.16, 0.14], bg: [0xC4161C, 0x7A0A0E, "radial"],
      material: "rounded", frame: 0xFFFFFF, ink: 0xFFFFFF, accent: 0x1F8A3B, font: "_serif", buttonStyle: "round",
      buttonFill: 0x1F8A3B, buttonInk: 0xFFFFFF, caption: "below", motif: "tree",
      motifColors: [0x1F8A3B, 0xFFFFFF, 0xFFD700] },
    { name: "Decoration", layout: "inset", margin: [0.12, 0.12, 0.18, 0.12], bg: [0xD8A7B1, 0xB97A87, "radial"],
      material: "scallop", frame: 0xFFF8F0, ink: 0x5C2A35, accent: 0x8E3B4E, font: "_serif", buttonStyle: "round",
      buttonFill: 0x8E3B4E, buttonInk: 0xFFF8F0, caption: "below" },
    { name: "Easter", layout: "inset", margin: [0.1, 0.1, 0.2, 0.1], bg: [0xFFF7C2, 0xD8F0A8, "linear"],
      material: "grass", frame: 0xFFFFFF, ink: 0x4A6B1E, accent: 0xF28DB2, font: "_sans", buttonStyle: "round",
      buttonFill: 0x8CC63F, buttonInk: 0xFFFFFF, caption: "below", motif: "egg",
      motifColors: [0xF28DB2, 0x7EC8E3, 0xFFD23F, 0xB39DDB] },
    { name: "Football 1", layout: "inset", margin: [0.1, 0.12, 0.16, 0.12], bg: [0x2E8B3A, 0x1E6B2A, "linear"],
      material: "pitch", frame: 0xFFFFFF, ink: 0xFFFFFF, accent: 0xFFFFFF, font: "_sans", buttonStyle: "round",
      buttonFill: 0xFFFFFF, buttonInk: 0x1E6B2A, caption: "below", motif: "soccer", motifColors: [0xFFFFFF, 0x111111] },
    { name: "Graduation", layout: "header", margin: [0.03, 0.12, 0.03, 0.12], bg: [0x1B2A4E, 0x0B1430, "radial"],
      material: "gold", frame: 0xD9B44A, ink: 0xF3E2A9, accent: 0xD9B44A, font: "_serif", buttonStyle: "round",
      buttonFill: 0xD9B44A, buttonInk: 0x1B2A4E, caption: "below", motif: "cap", motifColors: [0x0A0A0A, 0xD9B44A] },
    { name: "Happy New Year", layout: "inset", margin: [0.14, 0.1, 0.16, 0.1], bg: [0x1A1440, 0x050310, "linear"],
      material: "line", frame: 0xFFD86B, ink: 0xFFE9A8, accent: 0xFF4FA3, font: "_sans", buttonStyle: "round",
      buttonFill: 0x3A2F80, buttonInk: 0xFFE9A8, caption: "below", motif: "firework",
      motifColors: [0xFF4FA3, 0xFFD86B, 0x5CE1E6, 0x9DFF6B] },
    { name: "Vacation-2", layout: "inset", margin: [0.1, 0.16, 0.2, 0.16], bg: [0x4FB7F0, 0xF0D9A0, "linear"],
      material: "beach", frame: 0xFFFFFF, ink: 0x0F4C75, accent: 0xFF7F50, font: "_sans", buttonStyle: "round",
      buttonFill: 0xFF7F50, buttonInk: 0xFFFFFF, caption: "below", motif: "palm", motifColors: [0x2E8B57, 0x8B5A2B] },
    { name: "Vacation-2", layout: "inset", margin: [0.1, 0.2, 0.22, 0.2], bg: [0xFF8C42, 0x6A1B6A, "linear"],
      material: "polaroid", frame: 0xFFFFFF, ink: 0x3A2A3A, accent: 0xFFD166, font: "_serif", buttonStyle: "round",
      buttonFill: 0x6A1B6A, buttonInk: 0xFFD166, caption: "below", motif: "palmshadow",
      motifColors: [0x2A0A2A, 0x2A0A2A] },
    { name: "Heart Frame", layout: "inset", margin: [0.02, 0.02, 0.02, 0.02], bg: [0xB3123B, 0x5E061C, "radial"],
      material: "heartHole", frame: 0x9E0F33, ink: 0xFFE0E8, accent: 0xFF8FAB, font: "_serif", buttonStyle: "round",
      buttonFill: 0x5E061C, buttonInk: 0xFFE0E8, caption: "none" },
    { name: "easter-1", layout: "inset", margin: [0.1, 0.1, 0.22, 0.1], bg: [0xE5D4F5, 0xC6A8E8, "radial"],
      material: "rounded", frame: 0xFFFFFF, ink: 0x5B2C83, accent: 0xFFB3C6, font: "_serif", buttonStyle: "round",
      buttonFill: 0x9B6FD0, buttonInk: 0xFFFFFF, caption: "below", motif: "flower",
      motifColors: [0xFFFFFF, 0xFFB3C6, 0xFFE066], motifPlace: "bottom", extra: "eggrow" },
    { name: "wedding4", layout: "inset", margin: [0.12, 0.14, 0.18, 0.14], bg: [0xFFFBF0, 0xF2E6C9, "radial"],
      material: "gold", frame: 0xC9A24B, ink: 0x7A5C1E, accent: 0xC9A24B, font: "_serif", buttonStyle: "round",
      buttonFill: 0xC9A24B, buttonInk: 0xFFFFFF, caption: "below", motif: "rings", motifColors: [0xC9A24B, 0xE8D08A],
      motifPlace: "corners" },
    { name: "wedding5", layout: "inset", margin: [0.12, 0.12, 0.18, 0.12], bg: [0xD9DDE3, 0xAEB5C0, "linear"],
      material: "pearls", frame: 0xFFFFFF, ink: 0x3E4652, accent: 0xFFFFFF, font: "_serif", buttonStyle: "round",
      buttonFill: 0x7D8795, buttonInk: 0xFFFFFF, caption: "below", motif: "rose", motifColors: [0xFFFFFF, 0xF1E4E8],
      motifPlace: "corners" },
    { name: "Sunflower", layout: "inset", margin: [0.12, 0.14, 0.16, 0.14], bg: [0x86C5EB, 0xCFE9F7, "linear"],
      material: "rounded", frame: 0xFFFFFF, ink: 0x3F5A12, accent: 0xF5B700, font: "_sans", buttonStyle: "round",
      buttonFill: 0xF5B700, buttonInk: 0x5A3A00, caption: "below", motif: "sunflower",
      motifColors: [0xF5B700, 0x5A3A10, 0x4C8C2B], motifPlace: "corners" },
    { name: "Christmas 3", layout: "inset", margin: [0.1, 0.1, 0.16, 0.1], bg: [0x0B1E4A, 0x1F4E8C, "linear"],
      material: "candy", frame: 0xFFFFFF, ink: 0xFFFFFF, accent: 0xE01E37, font: "_serif", buttonStyle: "round",
      buttonFill: 0xE01E37, buttonInk: 0xFFFFFF, caption: "below", motif: "snowflake", motifColors: [0xFFFFFF, 0xCFE8FF] },
    { name: "Valentine 5", layout: "inset", margin: [0.12, 0.12, 0.18, 0.12], bg: [0x6E0A1E, 0x2E0208, "radial"],
      material: "heartRing", frame: 0xFF4D6D, ink: 0xFFD6E0, accent: 0xFF4D6D, font: "_serif", buttonStyle: "round",
      buttonFill: 0xFF4D6D, buttonInk: 0xFFFFFF, caption: "below", motif: "heart", motifColors: [0xFF4D6D, 0xFFB3C1] },
    { name: "Sky", layout: "inset", margin: [0.1, 0.1, 0.16, 0.1], bg: [0x1E88E5, 0xBBDEFB, "linear"],
      material: "rounded", frame: 0xFFFFFF, ink: 0x0D3C6E, accent: 0xFFFFFF, font: "_sans", buttonStyle: "glass",
      buttonFill: 0x64B5F6, buttonInk: 0xFFFFFF, caption: "below", motif: "cloud", motifColors: [0xFFFFFF, 0xE3F2FD] },
    { name: "Thanksgiving", layout: "inset", margin: [0.12, 0.12, 0.18, 0.12], bg: [0xB5541C, 0x5E2A0C, "radial"],
      material: "mat", frame: 0xF6E7C8, ink: 0xFCE9C4, accent: 0xF29E1F, font: "_serif", buttonStyle: "round",
      buttonFill: 0x7A3A10, buttonInk: 0xFCE9C4, caption: "below", motif: "pumpkin",
      motifColors: [0xF27F1B, 0x5C7A1E, 0xC8641E] },
    { name: "Wedding3", layout: "inset", margin: [0.12, 0.14, 0.18, 0.14], bg: [0xFFFFFF, 0xEDE4F7, "linear"],
      material: "line", frame: 0xA58BC9, ink: 0x5E4A80, accent: 0xA58BC9, font: "_serif", buttonStyle: "round",
      buttonFill: 0xA58BC9, buttonInk: 0xFFFFFF, caption: "below", motif: "bell", motifColors: [0xD9C3F0, 0xA58BC9],
      motifPlace: "top" },
    { name: "Halo Border", layout: "inset", margin: [0.1, 0.1, 0.1, 0.1], bg: [0x000000, 0x000000, "solid"],
      material: "halo", frame: 0xFFF4C2, ink: 0xFFF4C2, accent: 0xFFE066, font: "_sans", buttonStyle: "round",
      buttonFill: 0x222222, buttonInk: 0xFFF4C2, caption: "overlay" }
];

// ---- layout --------------------------------------------------------------------------------

// Areas in stage pixels: photo, caption (texts), buttons (a row of three), strip (thumbnails),
// header (album title).
function SkinLayout(skin, w, h) {
    var base = Math.min(w, h);
    var m = skin.margin;
    var top = Math.round(m[0] * base), right = Math.round(m[1] * base);
    var bottom = Math.round(m[2] * base), left = Math.round(m[3] * base);
    var g = new Object();
    var size = Math.round(Clamp(base * 0.065, 20, 40));
    var gap = Math.round(size / 4);
    var buttonsW = 3 * size + 2 * gap;
    var textSize = Math.round(Clamp(base * 0.036, 11, 22));
    var area = { x: left, y: top, w: w - left - right, h: h - top - bottom };
    var layout = skin.layout;
    if (layout == "header") {
        var hh = Math.round(base * 0.11);
        g.header = { x: 0, y: 0, w: w, h: hh, size: Math.round(hh * 0.42) };
        area.y += hh;
        area.h -= hh;
    }
    if (layout == "strip-bottom" || layout == "strip-top") {
        var sh = Math.round(h * 0.18);
        var sy = layout == "strip-top" ? 0 : h - sh;
        g.strip = { x: 0, y: sy, w: w - buttonsW - 2 * gap, h: sh, kind: "row", gap: Math.round(sh * 0.1) };
        g.buttons = { x: w - buttonsW - gap, y: sy + (sh - size) / 2, size: size, gap: gap };
        if (layout == "strip-top")
            area.y += sh;
        area.h -= sh;
    } else if (layout == "strip-right") {
        var sw = Math.round(w * 0.2);
        g.strip = { x: w - sw, y: 0, w: sw, h: h - size - 2 * gap, kind: "column", gap: Math.round(sw * 0.08) };
        g.buttons = { x: w - sw + (sw - buttonsW) / 2, y: h - size - gap, size: size, gap: gap };
        area.w -= sw;
    } else if (layout == "grid") {
        var gw = Math.round(w * 0.36);
        var hh2 = Math.round(base * 0.1);
        g.header = { x: gw, y: 0, w: w - gw, h: hh2, size: Math.round(hh2 * 0.45) };
        g.strip = { x: 0, y: 0, w: gw, h: h - size - 2 * gap, kind: "grid", gap: Math.round(base * 0.015) };
        g.buttons = { x: (gw - buttonsW) / 2, y: h - size - gap, size: size, gap: gap };
        area.x += gw;
        area.w -= gw;
        area.y += hh2;
        area.h -= hh2;
    } else if (layout == "nav") {
        var nh = Math.round(base * 0.1);
        g.strip = { x: 0, y: h - nh, w: w - buttonsW - 2 * gap, h: nh, kind: "row", gap: Math.round(nh * 0.18),
                    cell: nh * 0.64 };
        g.buttons = { x: w - buttonsW - gap, y: h - nh + (nh - size) / 2, size: size, gap: gap };
        area.h -= nh;
    } else if (layout == "panel") {
        var ph = Math.round(Math.max(size + 2 * gap, base * 0.12));
        g.panel = { x: 0, y: h - ph, w: w, h: ph };
        g.buttons = { x: gap * 2, y: h - ph + (ph - size) / 2, size: size, gap: gap };
        area.h -= ph;
    } else if (layout == "book") {
        // An open book: the texts on the left page, the photo on the right one.
        g.book = { x: left, y: top, w: w - left - right, h: h - top - bottom };
        var pageW = g.book.w / 2;
        var pad = Math.round(base * 0.05);
        area = { x: left + pageW + pad, y: top + pad, w: pageW - 2 * pad, h: g.book.h - 2 * pad };
        g.caption = { x: left + pad, y: top + pad * 2, w: pageW - 2 * pad, h: g.book.h - 4 * pad - size, size: textSize + 2,
                      overlay: false };
        g.buttons = { x: left + (pageW - buttonsW) / 2, y: top + g.book.h - pad - size, size: size, gap: gap };
        g.header = { x: left + pad, y: top + pad * 0.5, w: pageW - 2 * pad, h: pad * 1.5, size: textSize };
    }
    var caption = skin.caption;
    if (caption == "below" && layout != "book") {
        // The texts go below the photo when the margin leaves room, over it otherwise.
        var room = (layout == "header" || layout == "inset") ? bottom : 0;
        if (room < textSize * 2.2) {
            var ch = Math.round(textSize * 3.2);
            area.h -= ch;
            room = ch;
        }
        g.caption = { x: area.x, y: area.y + area.h + 2, w: area.w, h: room - 2, size: textSize, overlay: false };
    } else if (caption == "overlay" || caption == "panel") {
        g.caption = { x: area.x, y: area.y, w: area.w, h: area.h, size: textSize, overlay: true, band: 0x000000,
                      ink: 0xFFFFFF };
        if (caption == "panel") {
            g.caption = { x: g.buttons.x + buttonsW + gap * 2, y: g.panel.y, w: w - g.buttons.x - buttonsW - gap * 4,
                          h: g.panel.h, size: textSize, overlay: false };
        }
    }
    if (g.buttons == undefined) {
        // Buttons sit in the bottom-right corner of the margin, or over the photo's top right.
        if (bottom >= size + gap && caption != "overlay")
            g.buttons = { x: w - right - buttonsW, y: h - bottom + (bottom - size) / 2, size: size, gap: gap };
        else
            g.buttons = { x: area.x + area.w - buttonsW - gap, y: area.y + gap, size: size, gap: gap };
        if (caption == "below" && g.caption != undefined && g.caption.y + g.caption.h > g.buttons.y)
            g.caption.w = Math.max(40, g.buttons.x - g.caption.x - gap);
    }
    g.photo = area;
    g.width = w;
    g.height = h;
    g.base = base;
    return g;
}

// ---- drawing -------------------------------------------------------------------------------

function SkinDrawBack(skin, clip, g) {
    var w = g.width, h = g.height;
    FillArea(clip, 0, 0, w, h, skin.bg[0], skin.bg[1], skin.bg[2]);
    if (skin.stripes != undefined)
        DrawStripes(clip, w, h, skin.stripes, skin.material == "window" ? 0 : 1);
    var behind = clip.createEmptyMovieClip("material", 10);
    DrawMaterialBack(skin, behind, g);
    if (g.panel != undefined)
        FillArea(clip.createEmptyMovieClip("panel", 20), g.panel.x, g.panel.y, g.panel.w, g.panel.h,
                 skin.panel[0], skin.panel[1], "linear");
    if (g.strip != undefined && skin.stripBand != undefined) {
        var band = clip.createEmptyMovieClip("band", 21);
        DrawRect(band, g.strip.x, g.strip.y, g.strip.kind == "column" ? g.strip.w : g.width, g.strip.h, skin.stripBand, 100);
    }
    if (g.header != undefined && skin.headerBand != undefined)
        DrawRect(clip.createEmptyMovieClip("header", 22), g.header.x, g.header.y, g.header.w, g.header.h, skin.headerBand, 100);
    if (skin.motif != undefined)
        ScatterMotifs(skin, clip.createEmptyMovieClip("motifs", 30), g);
    // The photo area is dark until the first photo arrives.
    DrawRect(clip.createEmptyMovieClip("photoBed", 40), g.photo.x, g.photo.y, g.photo.w, g.photo.h,
             skin.material == "none" ? 0x000000 : Shade(skin.frame, -12), skin.material == "hole" ? 100 : 35);
}

function SkinDrawFront(skin, clip, g) {
    DrawMaterialFront(skin, clip, g);
}

function FillArea(clip, x, y, w, h, c1, c2, kind) {
    if (kind == "solid" || c1 == c2) {
        DrawRect(clip, x, y, w, h, c1, 100);
        return;
    }
    var box;
    if (kind == "radial")
        box = { matrixType: "box", x: x - w * 0.15, y: y - h * 0.2, w: w * 1.3, h: h * 1.4, r: 0 };
    else
        box = { matrixType: "box", x: x, y: y, w: w, h: h, r: Math.PI / 2 };
    clip.beginGradientFill(kind == "radial" ? "radial" : "linear", [c1, c2], [100, 100], [0, 255], box);
    clip.moveTo(x, y);
    clip.lineTo(x + w, y);
    clip.lineTo(x + w, y + h);
    clip.lineTo(x, y + h);
    clip.lineTo(x, y);
    clip.endFill();
}

function DrawStripes(clip, w, h, rgb, diagonal) {
    var layer = clip.createEmptyMovieClip("stripes", 5);
    var step = Math.round(Math.min(w, h) / 12);
    for (var x = -h; x < w + h; x += step * 2) {
        if (diagonal)
            DrawPolygon(layer, [x, 0, x + step, 0, x + step + h, h, x + h, h], rgb, 12);
        else
            DrawRect(layer, x + h, 0, step, h, rgb, 35);
    }
}

function Outline(clip, x, y, w, h, thickness, rgb, alpha) {
    DrawRect(clip, x, y, w, thickness, rgb, alpha);
    DrawRect(clip, x, y + h - thickness, w, thickness, rgb, alpha);
    DrawRect(clip, x, y + thickness, thickness, h - 2 * thickness, rgb, alpha);
    DrawRect(clip, x + w - thickness, y + thickness, thickness, h - 2 * thickness, rgb, alpha);
}

function DrawEllipse(clip, cx, cy, rx, ry, rgb, alpha) {
    clip.beginFill(rgb, alpha);
    EllipsePath(clip, cx, cy, rx, ry);
    clip.endFill();
}

function EllipsePath(clip, cx, cy, rx, ry) {
    var k = 0.4142, d = 0.7071;
    clip.moveTo(cx + rx, cy);
    clip.curveTo(cx + rx, cy + k * ry, cx + d * rx, cy + d * ry);
    clip.curveTo(cx + k * rx, cy + ry, cx, cy + ry);
    clip.curveTo(cx - k * rx, cy + ry, cx - d * rx, cy + d * ry);
    clip.curveTo(cx - rx, cy + k * ry, cx - rx, cy);
    clip.curveTo(cx - rx, cy - k * ry, cx - d * rx, cy - d * ry);
    clip.curveTo(cx - k * rx, cy - ry, cx, cy - ry);
    clip.curveTo(cx + k * rx, cy - ry, cx + d * rx, cy - d * ry);
    clip.curveTo(cx + rx, cy - k * ry, cx + rx, cy);
}

function HeartPath(clip, cx, cy, s) {
    clip.moveTo(cx, cy + s * 0.9);
    clip.curveTo(cx - s * 1.1, cy + s * 0.1, cx - s * 0.95, cy - s * 0.35);
    clip.curveTo(cx - s * 0.75, cy - s * 0.95, cx, cy - s * 0.5);
    clip.curveTo(cx + s * 0.75, cy - s * 0.95, cx + s * 0.95, cy - s * 0.35);
    clip.curveTo(cx + s * 1.1, cy + s * 0.1, cx, cy + s * 0.9);
}

function RectPath(clip, x, y, w, h) {
    clip.moveTo(x, y);
    clip.lineTo(x + w, y);
    clip.lineTo(x + w, y + h);
    clip.lineTo(x, y + h);
    clip.lineTo(x, y);
}

function Shadow(clip, x, y, w, h, spread) {
    for (var i = 1; i <= 4; ++i)
        DrawRoundRect(clip, x - i * spread / 4 + spread / 2, y - i * spread / 4 + spread, w + i * spread / 2,
                      h + i * spread / 2, i * 2, 0x000000, 8);
}

function DrawMaterialBack(skin, clip, g) {
    var p = g.photo, b = g.base, i, x, y;
    var kind = skin.material;
    var f = Math.round(b * 0.025);
    if (kind == "page") {
        var px = p.x - f * 2, py = (g.header != undefined ? g.header.h : 0) + f, pw = p.w + f * 4, ph = g.height - py - f;
        Shadow(clip, px, py, pw, ph, f);
        DrawRect(clip, px, py, pw, ph, 0xFFFFFF, 100);
        for (y = p.y + p.h + f * 2; y < py + ph - f; y += f * 1.4)
            DrawRect(clip, px + f, y, pw - 2 * f, 1, 0x9FB8D0, 60);
        DrawRect(clip, px + f * 1.2, py, 1, ph, 0xE08080, 70);
    } else if (kind == "paper" || kind == "polaroid") {
        var sheet = clip.createEmptyMovieClip("sheet", 1);
        var extraBottom = kind == "polaroid" ? b * 0.12 : f;
        var sx = p.x - f * 1.5, sy = p.y - f * 1.5, sw = p.w + f * 3, sh = p.h + f * 1.5 + extraBottom;
        // Drawn around its centre so that it turns in place.
        sheet._x = sx + sw / 2;
        sheet._y = sy + sh / 2;
        sheet._rotation = kind == "paper" ? -2.5 : 3;
        Shadow(sheet, -sw / 2, -sh / 2, sw, sh, f);
        DrawRect(sheet, -sw / 2, -sh / 2, sw, sh, skin.frame, 100);
    } else if (kind == "stamp") {
        var m = Math.round(b * 0.035);
        var tx = p.x - m, ty = p.y - m, tw = p.w + 2 * m, th = p.h + 2 * m;
        Shadow(clip, tx, ty, tw, th, f * 0.6);
        DrawRect(clip, tx, ty, tw, th, skin.frame, 100);
        var r = m * 0.35;
        var step = r * 2.8;
        for (x = tx; x <= tx + tw; x += step) {
            DrawCircle(clip, x, ty, r, skin.bg[0], 100);
            DrawCircle(clip, x, ty + th, r, skin.bg[1], 100);
        }
        for (y = ty; y <= ty + th; y += step) {
            DrawCircle(clip, tx, y, r, skin.bg[0], 100);
            DrawCircle(clip, tx + tw, y, r, skin.bg[0], 100);
        }
        DrawRect(clip, tx + m * 0.4, ty + m * 0.4, tw - m * 0.8, th - m * 0.8, skin.accent, 25);
    } else if (kind == "tech") {
        for (x = 0; x < g.width; x += b / 16)
            DrawRect(clip, x, 0, 1, g.height, skin.accent, 10);
        for (y = 0; y < g.height; y += b / 16)
            DrawRect(clip, 0, y, g.width, 1, skin.accent, 10);
        DrawRect(clip, 0, g.header.h - 2, g.width, 2, skin.accent, 70);
    } else if (kind == "dots") {
        var d = b / 14;
        for (i = 0; i * d < g.height; ++i) {
            for (x = (i % 2) * d / 2; x < g.width; x += d)
                DrawCircle(clip, x, d / 2 + i * d, d * 0.18, 0xFFFFFF, 80);
        }
        DrawRoundRect(clip, p.x - f, p.y - f, p.w + 2 * f, p.h + 2 * f, f * 1.5, skin.frame, 100);
    } else if (kind == "pixel") {
        var cell = Math.max(6, Math.round(b / 32));
        var colors = [0x59E36B, 0x3FA9F5, 0xFF5E7A, 0xF4F4A0, 0x8C52FF];
        var seed = 7;
        for (y = p.y - cell * 3; y < p.y + p.h + cell * 3; y += cell) {
            for (x = p.x - cell * 3; x < p.x + p.w + cell * 3; x += cell) {
                seed = (seed * 1103515245 + 12345) % 2147483648;
                if (seed % 3 != 0)
                    DrawRect(clip, x, y, cell - 1, cell - 1, colors[Math.floor(seed / 7) % 5], 100);
            }
        }
    } else if (kind == "gloss" || kind == "rounded" || kind == "court" || kind == "pitch" || kind == "grass" ||
               kind == "beach") {
        if (kind == "court") {
            for (x = 0; x < g.width; x += b / 9)
                DrawRect(clip, x, 0, 2, g.height, 0x7A3E12, 40);
            clip.lineStyle(Math.max(2, f / 3), 0xFFFFFF, 70);
            EllipsePath(clip, g.width / 2, g.height, b * 0.3, b * 0.3);
            clip.lineStyle(undefined);
        } else if (kind == "pitch") {
            for (x = 0; x < g.width; x += b / 6)
                DrawRect(clip, x, 0, b / 12, g.height, 0xFFFFFF, 8);
            clip.lineStyle(Math.max(2, f / 3), 0xFFFFFF, 80);
            RectPath(clip, f, f, g.width - 2 * f, g.height - 2 * f);
            clip.moveTo(g.width / 2, f);
            clip.lineTo(g.width / 2, g.height - f);
            clip.lineStyle(undefined);
        } else if (kind == "grass") {
            for (x = 0; x < g.width; x += b / 40)
                DrawPolygon(clip, [x, g.height, x + b / 80, g.height - b * (0.06 + ((x * 7) % 5) / 60), x + b / 40, g.height],
                            0x5FAF2E, 100);
        } else if (kind == "beach") {
            DrawRect(clip, 0, g.height * 0.62, g.width, g.height * 0.12, 0x1E88C8, 100);
            DrawRect(clip, 0, g.height * 0.74, g.width, g.height * 0.26, 0xF0D9A0, 100);
            DrawCircle(clip, g.width * 0.88, g.height * 0.14, b * 0.08, 0xFFE66B, 100);
        }
        Shadow(clip, p.x - f, p.y - f, p.w + 2 * f, p.h + 2 * f, f);
        DrawRoundRect(clip, p.x - f, p.y - f, p.w + 2 * f, p.h + 2 * f, kind == "gloss" ? f * 2 : f, skin.frame, 100);
    } else if (kind == "wood") {
        var t = Math.round(b * 0.07);
        var ox = p.x - t - f, oy = p.y - t - f, ow = p.w + 2 * (t + f), oh = p.h + 2 * (t + f);
        Shadow(clip, ox, oy, ow, oh, f);
        var light = Shade(skin.frame, 40), dark = Shade(skin.frame, -40);
        DrawPolygon(clip, [ox, oy, ox + ow, oy, ox + ow - t, oy + t, ox + t, oy + t], light, 100);
        DrawPolygon(clip, [ox, oy, ox + t, oy + t, ox + t, oy + oh - t, ox, oy + oh], skin.frame, 100);
        DrawPolygon(clip, [ox + ow, oy, ox + ow, oy + oh, ox + ow - t, oy + oh - t, ox + ow - t, oy + t], skin.frame, 100);
        DrawPolygon(clip, [ox, oy + oh, ox + t, oy + oh - t, ox + ow - t, oy + oh - t, ox + ow, oy + oh], dark, 100);
        for (i = 1; i < 6; ++i)
            DrawRect(clip, ox + t * 0.2, oy + i * t / 6, ow - t * 0.4, 1, dark, 25);
        DrawRect(clip, ox + t, oy + t, ow - 2 * t, oh - 2 * t, 0xF3EAD5, 100);
    } else if (kind == "film") {
        var band = Math.round(b * 0.07);
        DrawRect(clip, 0, p.y - band, g.width, p.h + 2 * band, 0x050505, 100);
        var hole = band * 0.45;
        for (x = hole * 0.6; x < g.width; x += hole * 2) {
            DrawRoundRect(clip, x, p.y - band + (band - hole) / 2, hole, hole, hole * 0.25, 0xE8E2D0, 100);
            DrawRoundRect(clip, x, p.y + p.h + (band - hole) / 2, hole, hole, hole * 0.25, 0xE8E2D0, 100);
        }
        var s = g.strip;
        DrawRect(clip, 0, s.y, g.width, s.h, 0x2A1E10, 100);
        for (x = 4; x < g.width; x += 14) {
            DrawRect(clip, x, s.y + 2, 7, 4, 0xE8E2D0, 90);
            DrawRect(clip, x, s.y + s.h - 6, 7, 4, 0xE8E2D0, 90);
        }
    } else if (kind == "book") {
        var k = g.book;
        DrawRoundRect(clip, k.x - f, k.y - f, k.w + 2 * f, k.h + 2 * f, f, Shade(skin.bg[1], -10), 100);
        var pw2 = k.w / 2;
        FillArea(clip, k.x, k.y, pw2, k.h, skin.pages[0], skin.pages[1], "linear");
        FillArea(clip, k.x + pw2, k.y, pw2, k.h, skin.pages[0], skin.pages[1], "linear");
        var fold = { matrixType: "box", x: k.x + pw2 - f * 2, y: k.y, w: f * 4, h: k.h, r: 0 };
        clip.beginGradientFill("linear", [0x000000, 0x000000, 0x000000], [0, 35, 0], [0, 128, 255], fold);
        RectPath(clip, k.x + pw2 - f * 2, k.y, f * 4, k.h);
        clip.endFill();
        for (y = k.y + k.h * 0.2; y < k.y + k.h * 0.85; y += b / 22)
            DrawRect(clip, k.x + f * 2, y, pw2 - f * 4, 1, skin.accent, 20);
    } else if (kind == "lattice") {
        var q = b / 18;
        clip.lineStyle(Math.max(1, q / 8), skin.frame, 55);
        for (x = -g.height; x < g.width; x += q) {
            clip.moveTo(x, 0);
            clip.lineTo(x + g.height, g.height);
            clip.moveTo(x + g.height, 0);
            clip.lineTo(x, g.height);
        }
        clip.lineStyle(undefined);
        DrawRect(clip, p.x - f * 2, p.y - f * 2, p.w + 4 * f, p.h + 4 * f, skin.bg[1], 100);
        Outline(clip, p.x - f * 2, p.y - f * 2, p.w + 4 * f, p.h + 4 * f, f / 2, skin.frame, 100);
    } else if (kind == "scallop") {
        var sr = b * 0.03;
        DrawRect(clip, p.x - sr, p.y - sr, p.w + 2 * sr, p.h + 2 * sr, skin.frame, 100);
        for (x = p.x - sr; x <= p.x + p.w + sr; x += sr * 1.6) {
            DrawCircle(clip, x, p.y - sr, sr, skin.frame, 100);
            DrawCircle(clip, x, p.y + p.h + sr, sr, skin.frame, 100);
        }
        for (y = p.y - sr; y <= p.y + p.h + sr; y += sr * 1.6) {
            DrawCircle(clip, p.x - sr, y, sr, skin.frame, 100);
            DrawCircle(clip, p.x + p.w + sr, y, sr, skin.frame, 100);
        }
    } else if (kind == "window") {
        var roofY = p.y - f * 2;
        DrawPolygon(clip, [p.x - f * 4, roofY, g.width / 2, Math.max(4, roofY - b * 0.16), p.x + p.w + f * 4, roofY],
                    skin.accent, 100);
        DrawRect(clip, p.x - f * 1.5, p.y - f * 1.5, p.w + 3 * f, p.h + 3 * f, skin.frame, 100);
        DrawRect(clip, p.x - f * 3, p.y + p.h + f * 1.5, p.w + 6 * f, f * 1.2, 0x8A6A4A, 100);
    } else if (kind == "deco") {
        for (var c = 0; c < 4; ++c) {
            var cx = c % 2 == 0 ? 0 : g.width, cy = c < 2 ? 0 : g.height;
            for (i = 0; i < 9; ++i) {
                var a0 = (c * 90 + i * 10) * Math.PI / 180, a1 = a0 + 4 * Math.PI / 180;
                var reach = b * 0.45;
                DrawPolygon(clip, [cx, cy, cx + Math.cos(a0) * reach, cy + Math.sin(a0) * reach,
                                   cx + Math.cos(a1) * reach, cy + Math.sin(a1) * reach], skin.frame, 45);
            }
        }
        DrawRect(clip, p.x - f, p.y - f, p.w + 2 * f, p.h + 2 * f, 0x000000, 100);
    } else if (kind == "bauhaus") {
        DrawCircle(clip, g.width * 0.84, g.height * 0.3, b * 0.22, skin.shapes[0], 100);
        DrawRect(clip, g.width * 0.7, g.height * 0.55, g.width * 0.26, g.height * 0.3, skin.shapes[1], 100);
        DrawPolygon(clip, [0, g.height, b * 0.3, g.height, 0, g.height - b * 0.3], skin.shapes[2], 100);
        DrawRect(clip, 0, p.y - f, g.width, f / 2, 0x111111, 100);
    } else if (kind == "neon") {
        for (i = 0; i < 3; ++i)
            DrawPolygon(clip, [0, g.height * (0.2 + i * 0.28), b * 0.35, g.height * (0.05 + i * 0.28),
                               b * 0.35, g.height * (0.12 + i * 0.28), 0, g.height * (0.27 + i * 0.28)], skin.shapes[i], 90);
        Outline(clip, p.x - f, p.y - f, p.w + 2 * f, p.h + 2 * f, 3, skin.shapes[1], 100);
    } else if (kind == "squares") {
        for (i = 0; i < 6; ++i) {
            var inset = i * b * 0.04;
            Outline(clip, inset, inset, g.width - 2 * inset, g.height - 2 * inset, b * 0.012, 0x000000, 100);
        }
    } else if (kind == "heartRing" || kind == "pearls" || kind == "mat" || kind == "candy") {
        Shadow(clip, p.x - f, p.y - f, p.w + 2 * f, p.h + 2 * f, f);
        DrawRect(clip, p.x - f * 1.5, p.y - f * 1.5, p.w + 3 * f, p.h + 3 * f, skin.frame, 100);
    } else if (kind == "halo") {
        var glow = { matrixType: "box", x: p.x - p.w * 0.2, y: p.y - p.h * 0.25, w: p.w * 1.4, h: p.h * 1.5, r: 0 };
        clip.beginGradientFill("radial", [skin.accent, skin.accent, 0x000000], [90, 40, 0], [0, 150, 255], glow);
        RectPath(clip, 0, 0, g.width, g.height);
        clip.endFill();
    } else if (kind == "bunting") {
        var colors2 = [0xFF5A5F, 0xFFB400, 0x00A699, 0x7B61FF, 0xFC642D];
        var flag = g.width / 14;
        DrawRect(clip, 0, b * 0.05, g.width, 2, 0x555555, 100);
        for (i = 0; i * flag < g.width; ++i)
            DrawPolygon(clip, [i * flag + 2, b * 0.05, (i + 1) * flag - 2, b * 0.05, (i + 0.5) * flag, b * 0.05 + flag * 0.9],
                        colors2[i % 5], 100);
        Shadow(clip, p.x - f, p.y - f, p.w + 2 * f, p.h + 2 * f, f);
        DrawRect(clip, p.x - f, p.y - f, p.w + 2 * f, p.h + 2 * f, skin.frame, 100);
    }
    if (skin.extra == "eggrow") {
        var eggColors = skin.motifColors;
        for (i = 0; i < 7; ++i)
            DrawEllipse(clip, g.width * (0.2 + i * 0.1), g.height - b * 0.06, b * 0.03, b * 0.042,
                        [0xF28DB2, 0x7EC8E3, 0xFFE066, 0x9CD08A][i % 4], 100);
    }
}

function DrawMaterialFront(skin, clip, g) {
    var p = g.photo, b = g.base, i, x, y;
    var kind = skin.material;
    var f = Math.round(b * 0.025);
    if (kind == "line" || kind == "gloss" || kind == "rounded" || kind == "mat") {
        Outline(clip, p.x, p.y, p.w, p.h, Math.max(1, Math.round(b / 240)), kind == "line" ? skin.frame : Shade(skin.frame, -60), 100);
        if (kind == "gloss") {
            var shine = { matrixType: "box", x: p.x, y: p.y, w: p.w, h: p.h / 2, r: Math.PI / 2 };
            clip.beginGradientFill("linear", [0xFFFFFF, 0xFFFFFF], [35, 0], [0, 255], shine);
            RectPath(clip, p.x, p.y, p.w, p.h / 2);
            clip.endFill();
        }
    } else if (kind == "paper") {
        DrawRect(clip, p.x - f, p.y - f * 1.8, f * 4, f * 1.4, 0xF5F0C8, 70);
        DrawRect(clip, p.x + p.w - f * 3, p.y - f * 1.8, f * 4, f * 1.4, 0xF5F0C8, 70);
    } else if (kind == "stamp") {
        clip.lineStyle(Math.max(1.5, f / 5), skin.accent, 65);
        var cx = p.x + p.w - f * 2, cy = p.y + f * 2;
        EllipsePath(clip, cx, cy, b * 0.09, b * 0.09);
        EllipsePath(clip, cx, cy, b * 0.065, b * 0.065);
        for (i = 0; i < 4; ++i) {
            y = cy - b * 0.05 + i * b * 0.033;
            clip.moveTo(cx - b * 0.3, y);
            clip.curveTo(cx - b * 0.25, y - f, cx - b * 0.2, y);
            clip.curveTo(cx - b * 0.15, y + f, cx - b * 0.1, y);
        }
        clip.lineStyle(undefined);
    } else if (kind == "tech") {
        var len = b * 0.08, t = Math.max(2, f / 4);
        var corners = [[p.x, p.y, 1, 1], [p.x + p.w, p.y, -1, 1], [p.x, p.y + p.h, 1, -1], [p.x + p.w, p.y + p.h, -1, -1]];
        for (i = 0; i < 4; ++i) {
            var c = corners[i];
            DrawRect(clip, c[2] > 0 ? c[0] - t : c[0] - len + t, c[3] > 0 ? c[1] - t : c[1], len, t, skin.accent, 100);
            DrawRect(clip, c[2] > 0 ? c[0] - t : c[0], c[3] > 0 ? c[1] - t : c[1] - len + t, t, len, skin.accent, 100);
        }
        for (x = p.x; x < p.x + p.w; x += p.w / 20)
            DrawRect(clip, x, p.y + p.h + t * 2, 1, t * 2, skin.accent, 60);
    } else if (kind == "pixel") {
        var cell = Math.max(6, Math.round(b / 32));
        for (x = p.x; x < p.x + p.w; x += cell * 2) {
            DrawRect(clip, x, p.y, cell, cell, skin.frame, 100);
            DrawRect(clip, x + cell, p.y + p.h - cell, cell, cell, skin.accent, 100);
        }
    } else if (kind == "hole" || kind == "heartHole") {
        // A cover with a hole cut out: the photo is seen through it.
        var cover = { matrixType: "box", x: 0, y: 0, w: g.width, h: g.height, r: Math.PI / 4 };
        clip.beginGradientFill("linear", [Shade(skin.frame, 25), Shade(skin.frame, -25)], [100, 100], [0, 255], cover);
        RectPath(clip, 0, 0, g.width, g.height);
        if (kind == "hole")
            EllipsePath(clip, p.x + p.w / 2, p.y + p.h / 2, p.w * 0.47, p.h * 0.46);
        else
            HeartPath(clip, p.x + p.w / 2, p.y + p.h * 0.52, Math.min(p.w, p.h) * 0.55);
        clip.endFill();
        clip.lineStyle(Math.max(2, f / 2), skin.accent, 80);
        if (kind == "hole")
            EllipsePath(clip, p.x + p.w / 2, p.y + p.h / 2, p.w * 0.47, p.h * 0.46);
        else
            HeartPath(clip, p.x + p.w / 2, p.y + p.h * 0.52, Math.min(p.w, p.h) * 0.55);
        clip.lineStyle(undefined);
    } else if (kind == "gold" || kind == "deco" || kind == "pearls") {
        var o = Math.max(2, Math.round(b / 150));
        Outline(clip, p.x - o * 3, p.y - o * 3, p.w + o * 6, p.h + o * 6, o, skin.frame, 100);
        Outline(clip, p.x - o * 6, p.y - o * 6, p.w + o * 12, p.h + o * 12, Math.max(1, o / 2), skin.frame, 100);
        if (kind == "pearls") {
            for (x = p.x; x <= p.x + p.w; x += f) {
                DrawCircle(clip, x, p.y - o * 6, f * 0.3, 0xFFFFFF, 100);
                DrawCircle(clip, x, p.y + p.h + o * 6, f * 0.3, 0xFFFFFF, 100);
            }
        } else {
            var dm = b * 0.025;
            var pts = [[p.x - o * 6, p.y - o * 6], [p.x + p.w + o * 6, p.y - o * 6], [p.x - o * 6, p.y + p.h + o * 6],
                       [p.x + p.w + o * 6, p.y + p.h + o * 6]];
            for (i = 0; i < 4; ++i)
                DrawPolygon(clip, [pts[i][0], pts[i][1] - dm, pts[i][0] + dm, pts[i][1], pts[i][0], pts[i][1] + dm,
                                   pts[i][0] - dm, pts[i][1]], skin.frame, 100);
        }
    } else if (kind == "wood") {
        Outline(clip, p.x - 2, p.y - 2, p.w + 4, p.h + 4, 2, 0x8A7A5A, 100);
    } else if (kind == "film") {
        Outline(clip, p.x, p.y, p.w, p.h, 2, 0x000000, 100);
    } else if (kind == "lattice" || kind == "scallop" || kind == "window" || kind == "squares" || kind == "bauhaus" ||
               kind == "court" || kind == "pitch" || kind == "grass" || kind == "beach" || kind == "bunting" ||
               kind == "dots" || kind == "polaroid" || kind == "neon") {
        Outline(clip, p.x, p.y, p.w, p.h, Math.max(1, Math.round(b / 200)), skin.frame == 0xFFFFFF ? 0xDDDDDD : skin.frame,
                100);
        if (kind == "window") {
            DrawRect(clip, p.x + p.w / 2 - f / 4, p.y, f / 2, p.h, skin.frame, 100);
            DrawRect(clip, p.x, p.y + p.h / 2 - f / 4, p.w, f / 2, skin.frame, 100);
        }
    } else if (kind == "heartRing") {
        for (i = 0; i < 28; ++i) {
            var u = i / 28;
            var hx, hy;
            if (u < 0.25) { hx = p.x + p.w * u * 4; hy = p.y; }
            else if (u < 0.5) { hx = p.x + p.w; hy = p.y + p.h * (u - 0.25) * 4; }
            else if (u < 0.75) { hx = p.x + p.w * (1 - (u - 0.5) * 4); hy = p.y + p.h; }
            else { hx = p.x; hy = p.y + p.h * (1 - (u - 0.75) * 4); }
            clip.beginFill(i % 2 == 0 ? skin.frame : 0xFFB3C1, 100);
            HeartPath(clip, hx, hy, f * 0.9);
            clip.endFill();
        }
    } else if (kind == "candy") {
        var seg = f * 1.2;
        var o2 = f * 1.5;
        for (x = p.x - o2; x < p.x + p.w + o2; x += seg * 2) {
            DrawRect(clip, x, p.y - o2, seg, o2, 0xE01E37, 100);
            DrawRect(clip, x + seg, p.y + p.h, seg, o2, 0xE01E37, 100);
        }
        for (y = p.y; y < p.y + p.h; y += seg * 2) {
            DrawRect(clip, p.x - o2, y, o2, seg, 0xE01E37, 100);
            DrawRect(clip, p.x + p.w, y + seg, o2, seg, 0xE01E37, 100);
        }
    }
    if (skin.motifPlace == "corners")
        CornerMotifs(skin, clip, g);
}

// ---- motifs --------------------------------------------------------------------------------

// Motifs scattered over the margins, never over the photo; the same places on every run.
function ScatterMotifs(skin, clip, g) {
    if (skin.motifPlace == "corners")
        return;
    var p = g.photo, b = g.base;
    var seed = 1 + kThemeRow * 977;
    var count = skin.motifCount != undefined ? skin.motifCount : 40;
    var placed = 0, depth = 1;
    for (var tries = 0; tries < 400 && placed < count; ++tries) {
        seed = (seed * 16807) % 2147483647;
        var x = (seed % 10000) / 10000 * g.width;
        seed = (seed * 16807) % 2147483647;
        var y = (seed % 10000) / 10000 * g.height;
        if (skin.motifPlace == "top")
            y = (seed % 10000) / 10000 * Math.max(p.y * 0.9, b * 0.08);
        if (skin.motifPlace == "bottom")
            y = g.height - (seed % 10000) / 10000 * (g.height - p.y - p.h) * 0.8;
        var size = b * (0.035 + (seed % 7) / 160);
        if (skin.motifCount == 1) {
            x = g.width - b * 0.12;
            y = b * 0.12;
            size = b * 0.09;
        }
        if (x > p.x - size && x < p.x + p.w + size && y > p.y - size && y < p.y + p.h + size)
            continue;
        var motif = clip.createEmptyMovieClip("m" + depth, depth);
        ++depth;
        DrawMotif(motif, skin.motif, size, skin.motifColors, placed);
        motif._x = x;
        motif._y = y;
        motif._rotation = skin.motif == "leaf" || skin.motif == "egg" || skin.motif == "splash" ? (seed % 90) - 45 : 0;
        ++placed;
    }
}

function CornerMotifs(skin, clip, g) {
    var p = g.photo, b = g.base;
    var size = b * 0.08;
    var spots = [[p.x, p.y], [p.x + p.w, p.y], [p.x, p.y + p.h], [p.x + p.w, p.y + p.h]];
    for (var i = 0; i < 4; ++i) {
        var motif = clip.createEmptyMovieClip("corner" + i, 100 + i);
        DrawMotif(motif, skin.motif, size, skin.motifColors, i);
        motif._x = spots[i][0];
        motif._y = spots[i][1];
    }
}

// One motif drawn around (0, 0) in a box of about size by size.
function DrawMotif(clip, kind, size, colors, n) {
    var s = size / 2, i, a;
    var c0 = colors[n % colors.length];
    if (kind == "heart") {
        clip.beginFill(c0, 90);
        HeartPath(clip, 0, 0, s);
        clip.endFill();
    } else if (kind == "leaf") {
        clip.beginFill(c0, 95);
        clip.moveTo(0, -s);
        clip.curveTo(s * 0.9, -s * 0.2, 0, s);
        clip.curveTo(-s * 0.9, -s * 0.2, 0, -s);
        clip.endFill();
        DrawRect(clip, -0.5, -s * 0.8, 1.2, s * 1.9, Shade(c0, -50), 100);
    } else if (kind == "sun") {
        for (i = 0; i < 12; ++i) {
            a = i * Math.PI / 6;
            DrawPolygon(clip, [Math.cos(a - 0.12) * s * 0.7, Math.sin(a - 0.12) * s * 0.7, Math.cos(a) * s * 1.25,
                               Math.sin(a) * s * 1.25, Math.cos(a + 0.12) * s * 0.7, Math.sin(a + 0.12) * s * 0.7],
                        colors[1], 100);
        }
        DrawCircle(clip, 0, 0, s * 0.7, colors[0], 100);
    } else if (kind == "basketball") {
        DrawCircle(clip, 0, 0, s, colors[0], 100);
        clip.lineStyle(Math.max(1, s / 10), colors[1], 100);
        clip.moveTo(-s, 0);
        clip.lineTo(s, 0);
        clip.moveTo(0, -s);
        clip.lineTo(0, s);
        clip.moveTo(-s * 0.7, -s * 0.7);
        clip.curveTo(-s * 0.2, 0, -s * 0.7, s * 0.7);
        clip.moveTo(s * 0.7, -s * 0.7);
        clip.curveTo(s * 0.2, 0, s * 0.7, s * 0.7);
        clip.lineStyle(undefined);
    } else if (kind == "soccer") {
        DrawCircle(clip, 0, 0, s, colors[0], 100);
        DrawPolygon(clip, RegularShape(0, 0, s * 0.35, s * 0.35, 5, 0), colors[1], 100);
        for (i = 0; i < 5; ++i) {
            a = i * Math.PI * 2 / 5 - Math.PI / 2;
            DrawPolygon(clip, RegularShape(Math.cos(a) * s * 0.8, Math.sin(a) * s * 0.8, s * 0.2, s * 0.2, 5, a), colors[1], 100);
        }
    } else if (kind == "beachball") {
        for (i = 0; i < 6; ++i) {
            a = i * Math.PI / 3;
            clip.beginFill(colors[i % 3], 100);
            clip.moveTo(0, 0);
            clip.lineTo(Math.cos(a) * s, Math.sin(a) * s);
            clip.curveTo(Math.cos(a + Math.PI / 6) * s * 1.15, Math.sin(a + Math.PI / 6) * s * 1.15, Math.cos(a + Math.PI / 3) * s,
                         Math.sin(a + Math.PI / 3) * s);
            clip.lineTo(0, 0);
            clip.endFill();
        }
        DrawCircle(clip, 0, 0, s * 0.18, 0xFFFFFF, 100);
    } else if (kind == "splash") {
        DrawCircle(clip, 0, 0, s * 0.6, c0, 80);
        for (i = 0; i < 7; ++i) {
            a = i * 0.9;
            DrawCircle(clip, Math.cos(a) * s * (0.8 + (i % 3) * 0.15), Math.sin(a) * s * (0.8 + (i % 2) * 0.2),
                       s * (0.1 + (i % 3) * 0.05), c0, 80);
        }
    } else if (kind == "ornament") {
        var drop = s * (2 + (n % 4));
        DrawRect(clip, -0.5, -drop, 1, drop, 0xE0C070, 100);
        DrawRect(clip, -s * 0.2, -s * 0.95, s * 0.4, s * 0.25, 0xC9A227, 100);
        DrawCircle(clip, 0, 0, s * 0.8, c0, 100);
        DrawCircle(clip, -s * 0.25, -s * 0.25, s * 0.2, 0xFFFFFF, 50);
    } else if (kind == "tree") {
        DrawRect(clip, -s * 0.12, s * 0.6, s * 0.24, s * 0.4, 0x6B3A1A, 100);
        for (i = 0; i < 3; ++i)
            DrawPolygon(clip, [0, -s + i * s * 0.45, s * (0.45 + i * 0.15), -s * 0.2 + i * s * 0.4,
                               -s * (0.45 + i * 0.15), -s * 0.2 + i * s * 0.4], colors[0], 100);
        DrawPolygon(clip, RegularShape(0, -s, s * 0.22, s * 0.1, 5, 0), colors[2], 100);
        DrawCircle(clip, s * 0.2, 0, s * 0.07, colors[1], 100);
        DrawCircle(clip, -s * 0.25, s * 0.35, s * 0.07, colors[1], 100);
    } else if (kind == "egg") {
        DrawEllipse(clip, 0, 0, s * 0.7, s * 0.95, c0, 100);
        var band = colors[(n + 1) % colors.length];
        var zig = [];
        for (i = 0; i <= 8; ++i)
            zig.push(-s * 0.68 + i * s * 0.17, (i % 2 == 0 ? -s * 0.1 : s * 0.1));
        zig.push(s * 0.68, s * 0.22, -s * 0.68, s * 0.22);
        DrawPolygon(clip, zig, band, 100);
    } else if (kind == "cap") {
        DrawPolygon(clip, [-s, -s * 0.2, 0, -s * 0.6, s, -s * 0.2, 0, s * 0.2], colors[0], 100);
        DrawPolygon(clip, [-s * 0.55, 0, s * 0.55, 0, s * 0.5, s * 0.45, -s * 0.5, s * 0.45], colors[0], 100);
        DrawRect(clip, s * 0.6, -s * 0.3, s * 0.06, s * 0.7, colors[1], 100);
        DrawCircle(clip, s * 0.63, s * 0.45, s * 0.1, colors[1], 100);
    } else if (kind == "firework") {
        clip.lineStyle(Math.max(1, s / 14), c0, 100);
        for (i = 0; i < 14; ++i) {
            a = i * Math.PI / 7;
            clip.moveTo(Math.cos(a) * s * 0.25, Math.sin(a) * s * 0.25);
            clip.lineTo(Math.cos(a) * s, Math.sin(a) * s);
        }
        clip.lineStyle(undefined);
        for (i = 0; i < 14; ++i) {
            a = i * Math.PI / 7 + 0.2;
            DrawCircle(clip, Math.cos(a) * s * 1.15, Math.sin(a) * s * 1.15, s * 0.06, colors[(n + 1) % colors.length], 100);
        }
    } else if (kind == "palm" || kind == "palmshadow") {
        clip.beginFill(colors[1], 100);
        clip.moveTo(-s * 0.1, s * 2);
        clip.curveTo(s * 0.1, s, s * 0.3, -s * 0.2);
        clip.lineTo(s * 0.45, -s * 0.15);
        clip.curveTo(s * 0.25, s, s * 0.12, s * 2);
        clip.lineTo(-s * 0.1, s * 2);
        clip.endFill();
        for (i = 0; i < 6; ++i) {
            a = -Math.PI + i * Math.PI / 5;
            clip.beginFill(colors[0], 100);
            clip.moveTo(s * 0.37, -s * 0.2);
            clip.curveTo(s * 0.37 + Math.cos(a - 0.4) * s, -s * 0.2 + Math.sin(a - 0.4) * s, s * 0.37 + Math.cos(a) * s * 1.4,
                         -s * 0.2 + Math.sin(a) * s * 1.1 + s * 0.3);
            clip.curveTo(s * 0.37 + Math.cos(a + 0.2) * s * 0.6, -s * 0.2 + Math.sin(a + 0.2) * s * 0.6, s * 0.37, -s * 0.2);
            clip.endFill();
        }
    } else if (kind == "sunflower") {
        for (i = 0; i < 14; ++i) {
            a = i * Math.PI / 7;
            var petal = clip.createEmptyMovieClip("petal" + i, i + 1);
            DrawEllipse(petal, s * 0.7, 0, s * 0.45, s * 0.15, colors[0], 100);
            petal._rotation = a * 180 / Math.PI;
        }
        DrawCircle(clip.createEmptyMovieClip("heart", 50), 0, 0, s * 0.45, colors[1], 100);
    } else if (kind == "flower") {
        for (i = 0; i < 5; ++i) {
            a = i * Math.PI * 2 / 5;
            DrawCircle(clip, Math.cos(a) * s * 0.45, Math.sin(a) * s * 0.45, s * 0.38, colors[n % 2], 95);
        }
        DrawCircle(clip, 0, 0, s * 0.25, colors[2], 100);
    } else if (kind == "cloud") {
        DrawCircle(clip, -s * 0.6, s * 0.1, s * 0.45, c0, 90);
        DrawCircle(clip, 0, -s * 0.15, s * 0.6, c0, 90);
        DrawCircle(clip, s * 0.6, s * 0.1, s * 0.45, c0, 90);
        DrawRect(clip, -s * 0.6, s * 0.05, s * 1.2, s * 0.5, c0, 90);
    } else if (kind == "snowflake") {
        clip.lineStyle(Math.max(1, s / 9), c0, 90);
        for (i = 0; i < 6; ++i) {
            a = i * Math.PI / 3;
            var ex = Math.cos(a) * s, ey = Math.sin(a) * s;
            clip.moveTo(0, 0);
            clip.lineTo(ex, ey);
            clip.moveTo(ex * 0.6, ey * 0.6);
            clip.lineTo(ex * 0.6 + Math.cos(a + 0.8) * s * 0.3, ey * 0.6 + Math.sin(a + 0.8) * s * 0.3);
            clip.moveTo(ex * 0.6, ey * 0.6);
            clip.lineTo(ex * 0.6 + Math.cos(a - 0.8) * s * 0.3, ey * 0.6 + Math.sin(a - 0.8) * s * 0.3);
        }
        clip.lineStyle(undefined);
    } else if (kind == "pumpkin") {
        DrawEllipse(clip, -s * 0.35, s * 0.1, s * 0.45, s * 0.6, colors[0], 100);
        DrawEllipse(clip, s * 0.35, s * 0.1, s * 0.45, s * 0.6, colors[0], 100);
        DrawEllipse(clip, 0, s * 0.1, s * 0.45, s * 0.65, Shade(colors[0], 20), 100);
        DrawRect(clip, -s * 0.08, -s * 0.75, s * 0.16, s * 0.3, colors[1], 100);
    } else if (kind == "rings") {
        clip.lineStyle(Math.max(2, s / 6), colors[0], 100);
        EllipsePath(clip, -s * 0.3, 0, s * 0.5, s * 0.5);
        clip.lineStyle(Math.max(2, s / 6), colors[1], 100);
        EllipsePath(clip, s * 0.3, 0, s * 0.5, s * 0.5);
        clip.lineStyle(undefined);
    } else if (kind == "rose") {
        DrawCircle(clip, 0, 0, s * 0.8, colors[0], 100);
        clip.lineStyle(Math.max(1, s / 12), Shade(colors[1], -40), 100);
        EllipsePath(clip, 0, 0, s * 0.55, s * 0.5);
        EllipsePath(clip, s * 0.05, 0, s * 0.3, s * 0.28);
        clip.lineStyle(undefined);
        DrawEllipse(clip, -s * 0.9, s * 0.6, s * 0.35, s * 0.15, 0x9DB59A, 100);
    } else if (kind == "bell") {
        clip.beginFill(colors[n % 2], 100);
        clip.moveTo(-s * 0.7, s * 0.6);
        clip.curveTo(-s * 0.55, -s * 0.9, 0, -s * 0.8);
        clip.curveTo(s * 0.55, -s * 0.9, s * 0.7, s * 0.6);
        clip.lineTo(-s * 0.7, s * 0.6);
        clip.endFill();
        DrawCircle(clip, 0, s * 0.7, s * 0.15, colors[(n + 1) % 2], 100);
    } else if (kind == "house") {
        DrawRect(clip, -s * 0.6, -s * 0.1, s * 1.2, s * 0.9, colors[1], 100);
        DrawPolygon(clip, [-s * 0.8, -s * 0.1, 0, -s * 0.8, s * 0.8, -s * 0.1], colors[0], 100);
        DrawRect(clip, -s * 0.15, s * 0.3, s * 0.3, s * 0.5, 0xFFFFFF, 100);
    }
}

function SkinDrawButton(skin, button, size) {
    var style = skin.buttonStyle;
    var bg = button.createEmptyMovieClip("face", 1);
    if (style == "round") {
        DrawCircle(bg, size / 2 + 1, size / 2 + 2, size / 2, 0x000000, 25);
        DrawCircle(bg, size / 2, size / 2, size / 2, skin.buttonFill, 100);
    } else if (style == "glass") {
        DrawRoundRect(bg, 0, 0, size, size, size * 0.3, skin.buttonFill, 100);
        var shine = { matrixType: "box", x: 0, y: 0, w: size, h: size / 2, r: Math.PI / 2 };
        bg.beginGradientFill("linear", [0xFFFFFF, 0xFFFFFF], [60, 5], [0, 255], shine);
        RectPath(bg, size * 0.1, 2, size * 0.8, size * 0.45);
        bg.endFill();
    } else if (style == "tech") {
        DrawRect(bg, 0, 0, size, size, skin.buttonFill, 90);
        Outline(bg, 0, 0, size, size, 2, skin.buttonInk, 100);
    } else {
        DrawRect(bg, 0, 0, size, size, skin.buttonFill, 100);
    }
}

function SkinDrawTile(skin, tile, w, h) {
    if (skin.tile == "round")
        DrawCircle(tile, w / 2, h / 2, Math.min(w, h) / 2, skin.buttonFill, 100);
    else
        DrawRect(tile, 0, 0, w, h, skin.buttonFill, 100);
}
