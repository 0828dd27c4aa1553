// Real backend over SDL2 (being written).
